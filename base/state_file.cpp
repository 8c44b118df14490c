/*
 * Converts the persisted text between 16-bit characters and bytes, and reads or writes whole
 * files. Saving encodes every character with EncodeUtf8 and hands the bytes to ReplacePlayerFile.
 * Loading reads every byte with ReadAll, then DecodeText picks UTF-16 when a byte-order mark says
 * so, else tries UTF-8 and falls back to one character per byte. A surrogate half is written as
 * its own three bytes, which DecodeUtf8 reads back unchanged, so any String survives a save and
 * load.
 */
#include "base/state_file.h"

#include <cstdio>

#include "base/paths.h"
#include "base/runtime.h"
#include "base/safe_file.h"

namespace statefile {
namespace {
constexpr std::size_t kBlockSize = 4096;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Strict over the forms the state file is written in (one, two and three bytes); false on anything else.
bool DecodeUtf8(const std::string& bytes, std::size_t start, String& out) {
    std::size_t i = start;
    const std::size_t n = bytes.size();
    while (i < n) {
        unsigned char b = bytes[i];
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0) {
            // A lead byte with no byte after it, or a wrong one, fails the whole decode; for
            // example 0xC3 as the last byte.
            if (i + 1 >= n || !IsContinuation(bytes[i + 1])) return false;
            // Five payload bits from the lead, six from the continuation: 0xC3 0xA9 gives (0x03 <<
            // 6) | 0x29 = 0xE9.
            out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F)));
            i += 2;
        } else if ((b & 0xF0) == 0xE0) {
            // Both following bytes must exist and be continuations; i + 2 >= n means the sequence
            // is cut short.
            if (i + 2 >= n || !IsContinuation(bytes[i + 1]) || !IsContinuation(bytes[i + 2])) return false;
            out.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                                (bytes[i + 2] & 0x3F)));
            i += 3;
        } else {
            // Four-byte leads and stray continuation bytes land here; 16-bit characters have no
            // single form for them.
            return false;
        }
    }
    return true;
}

String DecodeUtf16(const std::string& bytes, bool bigEndian) {
    String out;
    // Starts at 2 to skip the mark; a trailing odd byte is dropped, since a pair needs i + 1 in
    // range.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        unsigned char first = bytes[i], second = bytes[i + 1];
        out.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return out;
}

bool StartsWithBytes(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

std::string EncodeUtf8(const String& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 + (c >> 6)));
            out.push_back(static_cast<char>(0x80 + (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 + (c >> 12)));
            out.push_back(static_cast<char>(0x80 + ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 + (c & 0x3F)));
        }
    }
    return out;
}

String DecodeText(const std::string& bytes, bool report) {
    if (StartsWithBytes(bytes, "\xFE\xFF", 2)) return DecodeUtf16(bytes, true);
    if (StartsWithBytes(bytes, "\xFF\xFE", 2)) return DecodeUtf16(bytes, false);
    // A UTF-8 mark is skipped here, and also in the byte-per-character fallback, since start is
    // reused there.
    std::size_t start = StartsWithBytes(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    String text;
    if (DecodeUtf8(bytes, start, text)) return text;
    if (report) Print(u"Invalid UTF-8!");
    // DecodeUtf8 appended what it decoded before failing, so that partial text is thrown away
    // first.
    text.clear();
    for (std::size_t i = start; i < bytes.size(); ++i) text.push_back(static_cast<unsigned char>(bytes[i]));
    return text;
}

std::string ReadAll(std::FILE* file) {
    std::string bytes;
    char block[kBlockSize];
    for (;;) {
        std::size_t n = std::fread(block, 1, kBlockSize, file);
        bytes.append(block, n);
        // A short count means end of file or an error; a file of exactly 8192 bytes takes a third
        // fread that returns 0.
        if (n < kBlockSize) return bytes;
    }
}

int SaveStateFile(const String& text, const char* fileName) {
    return app::ReplacePlayerFile(fileName, EncodeUtf8(text));
}

String LoadStateFile(const char* fileName) {
    // A missing or unopenable file and an empty one both give the empty text.
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return String();
    String text = DecodeText(ReadAll(file));
    std::fclose(file);
    return text;
}

String LoadStringFile(const String& path) {
    std::FILE* file = fopenFile(path, u"rb");
    if (!file) return String();
    String text = DecodeText(ReadAll(file));
    std::fclose(file);
    return text;
}
}  // namespace statefile
