/*
 * Turns a run report into text and delivers it to standard output, a pipe or device, or a regular
 * file. The text is made first, with bytes that are not valid UTF-8 escaped, because the JSON
 * library's dump throws on them. A regular file is written under a temporary name and then renamed
 * over the target, so a failure part way leaves the old file alone.
 */
#include "ReportFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "CommandLine.h"

namespace app {

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;  // range of the second byte; overlongs and surrogates are refused there
  // 0xC0 and 0xC1 could start just overlong forms, and lead bytes above 0xF4 would pass U+10FFFF,
  // so both fall through to 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off at the end of the text is refused without
  // reading past it.
  if (i + n > text.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// Valid sequences are copied whole and a bad byte advances by one, so reading picks up again right
// after it. A lone byte 0xFF between a and b comes out as a\xFFb, with its high half F and low
// half F looked up in kHex.
std::string EscapeBadBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = SequenceLength(text, i)) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

// Rebuilds the value recursively. Object keys are escaped too, since dump checks them like any
// other string.
nlohmann::json WithValidText(const nlohmann::json& value) {
  if (value.is_string()) return EscapeBadBytes(value.get_ref<const std::string&>());
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& element : value) out.push_back(WithValidText(element));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, element] : value.items()) out[EscapeBadBytes(key)] = WithValidText(element);
    return out;
  }
  return value;
}

}  // namespace

std::string ReportText(const nlohmann::json& report) { return WithValidText(report).dump(2) + "\n"; }

void WriteReport(const nlohmann::json& report, const std::optional<std::string>& file) {
  if (file) return WriteReportFile(report, *file);
  std::cout << ReportText(report);
}

void WriteReportFile(const nlohmann::json& report, const std::string& file) {
  const std::string text = ReportText(report);
  std::error_code kind;
  // The error_code form does not throw for a missing file, which is the usual case of a first
  // report.
  const std::filesystem::file_status target = std::filesystem::status(file, kind);
  if (std::filesystem::is_directory(target))
    throw UsageException("cannot write the report file '" + file + "': it is a directory");
  // A pipe or a device (/dev/stdout, a process substitution) is written into, never replaced.
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target)) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) throw UsageException("cannot write the report file '" + file + "'");
    return;
  }
  // Beside the target, so the rename stays on one file system.
  const std::string temporary = file + ".tmp-" + std::to_string(::getpid());
  {
    // The process id in the name keeps two runs writing the same report from sharing a temporary
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw UsageException("cannot write the report file '" + file + "'");
    out << text;
    // Flushing brings out errors such as a full disk before the rename can replace the old report.
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      throw UsageException("cannot write the report file '" + file + "'");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw UsageException("cannot write the report file '" + file + "': " + ec.message());
  }
}

}  // namespace app
