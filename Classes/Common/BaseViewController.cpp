/*
 * Releases a screen's view on request and logs each release under the screen's class name.
 */
#include "Classes/Common/BaseViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Platform/Foundation/Log.h"

void BaseViewController::uiDataRelase() {
  setView(nullptr);
  kes::Log::format("%s BaseViewController    uiDataRelase  ", className().c_str());
}

// Only logs; it frees no data itself.
void BaseViewController::logicDataRelase() {
  kes::Log::format("%s BaseViewController    logicDataRelase  ", className().c_str());
}

std::string BaseViewController::className() const {
  // Applied to *this, typeid gives the derived screen's class.
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
