/*
 * Builds a zip of one deflated entry from a source that hands over one chunk at a time. Both
 * public calls only supply that source, one reading a file and the other slicing a string;
 * writeArchive() does the rest. It writes to a temporary name, closes the entry and then the
 * archive, and moves the result into place only if every step succeeded.
 */
#include "Platform/Foundation/ZipWriter.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fstream>
#include <functional>
#include <vector>

#include "Platform/Foundation/FileManager.h"

namespace kes {

namespace {
constexpr uLong kUtf8NamesFlag = 1u << 11;
// Made on Unix, zip 2.0: unzip then takes the names as they are instead of
// converting them from a DOS code page.
constexpr uLong kMadeByUnix = (3u << 8) | 20u;
constexpr size_t kChunk = 64 * 1024;
// The largest value of a 32-bit size field, which zip64 reserves as a marker, so an entry of this
// size already needs the zip64 form.
constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;

zip_fileinfo entryInfoForNow() {
  zip_fileinfo info{};
  time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  // minizip takes the full year, while struct tm counts from 1900; the month stays 0 to 11 in
  // both.
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  info.external_fa = 0100644u << 16;   // a regular file, rw-r--r--, for unzip on Unix
  return info;
}

using ChunkSource = std::function<bool(std::string& chunk)>;   // false on a read error; empty chunk = end

// Writes the archive beside the target and moves it into place, so that a
// failure never leaves a half-written zip under the final name.
bool writeArchive(const std::string& zipPath, const std::string& entryName, uint64_t size,
                  const ChunkSource& next) {
  if (zipPath.empty() || entryName.empty()) return false;
  std::string folder = FileManager::deletingLastComponent(zipPath);
  if (!folder.empty() && !FileManager::createDirectories(folder)) return false;
  static std::atomic<unsigned long> counter{0};
  // The process id and the counter keep two writers of the same target, in one process or in two,
  // from sharing a temporary file.
  std::string temp = zipPath + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  zipFile zip = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  zip_fileinfo info = entryInfoForNow();
  // Negative window bits ask zlib for raw deflate data without its own header, as zip entries
  // need. The zip64 choice has to be made here, before the data is written, which is why the size
  // is passed in.
  bool ok = zipOpenNewFileInZip4_64(zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, kMadeByUnix, kUtf8NamesFlag, size >= kZip64Threshold ? 1 : 0) == ZIP_OK;
  if (ok) {
    std::string chunk;
    while ((ok = next(chunk)) && !chunk.empty()) {
      if (zipWriteInFileInZip(zip, chunk.data(), static_cast<unsigned>(chunk.size())) != ZIP_OK) {
        ok = false;
        break;
      }
    }
    // The close call stands before the && so that it runs even after a failed write; the same
    // holds for zipClose() below, which also releases the handle.
    ok = (zipCloseFileInZip(zip) == ZIP_OK) && ok;
  }
  ok = (zipClose(zip, nullptr) == ZIP_OK) && ok;
  if (ok) ok = FileManager::move(temp, zipPath);
  if (!ok) FileManager::remove(temp);
  return ok;
}
}  // namespace

bool ZipWriter::writeSingleEntry(const std::string& zipPath, const std::string& entryName,
                                 const std::string& sourceFile) {
  auto size = FileManager::fileSize(sourceFile);
  if (!size) return false;
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(kChunk);
  return writeArchive(zipPath, entryName, *size, [&](std::string& chunk) {
    // The last read usually comes up short and sets the fail and end flags, which is no error
    // here. gcount() still gives the bytes read, and the next call yields the empty chunk that
    // ends the loop.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    chunk.assign(buffer.data(), static_cast<size_t>(in.gcount()));
    return !in.bad();
  });
}

bool ZipWriter::writeSingleEntryFromBytes(const std::string& zipPath, const std::string& entryName,
                                          const std::string& bytes) {
  size_t offset = 0;
  return writeArchive(zipPath, entryName, bytes.size(), [&](std::string& chunk) {
    // Once offset reaches the size, take is 0 and the empty chunk ends the entry; empty input
    // therefore gives an empty entry.
    size_t take = std::min(kChunk, bytes.size() - offset);
    chunk.assign(bytes, offset, take);
    offset += take;
    return true;
  });
}

}  // namespace kes
