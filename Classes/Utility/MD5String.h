// The MD5 of a text's UTF-8 bytes as 32 lowercase hexadecimal digits; the
// reply-cache file names are made of it. nullopt for the empty text.
#pragma once

#include <optional>
#include <string>

std::optional<std::string> MD5String(const std::string& text);
