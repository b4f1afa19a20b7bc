// Keeps the application library non-empty before any area has sources.
namespace kestrova_build {
const char* libraryName() { return "KestrovaClasses"; }
}
