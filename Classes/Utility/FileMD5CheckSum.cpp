/*
 * Hashes one file through the platform's MD5 helper, turning directories away with nullopt before
 * any reading.
 */
#include "Classes/Utility/FileMD5CheckSum.h"

#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/FileManager.h"

std::optional<std::string> FileMD5CheckSum::caculateMD5OfFile(const std::string& path) {
  if (kes::FileManager::isDirectory(path)) return std::nullopt;
  return kes::Crypto::md5FileHex(path);
}
