// Writes the Unicode-to-Shift-JIS (CP932) table that the compile-time text literals convert with.
// Usage: cp932-table OUT_FILE. Each entry is (code point << 16 | Shift-JIS code), in code point order.
#include <iconv.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp932-table OUT_FILE\n");
    return 2;
  }
  iconv_t cd = iconv_open("CP932", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("cp932-table: iconv_open CP932");
    return 1;
  }
  std::string text = "// Made by cp932-table at build time; do not edit.\n";
  int count = 0;
  for (unsigned cp = 0x80; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;  // surrogates are not characters
    char in[4] = {static_cast<char>(cp), static_cast<char>(cp >> 8), 0, 0};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<size_t>(-1)) continue;
    const size_t len = sizeof out - outLeft;
    if (len < 1 || len > 2) continue;
    const unsigned code = len == 1 ? static_cast<unsigned char>(out[0])
                                   : static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]);
    char entry[16];
    std::snprintf(entry, sizeof entry, "0x%04X%04X,", cp, code);
    text += entry;
    text += ++count % 8 == 0 ? '\n' : ' ';
  }
  iconv_close(cd);
  text += '\n';
  // Fewer than the JIS X 0208 set means a broken converter; better no table than a short one.
  if (count < 7000) {
    std::fprintf(stderr, "cp932-table: iconv knows only %d CP932 characters\n", count);
    return 1;
  }
  const std::string temp = std::string(argv[1]) + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0 ||
      std::rename(temp.c_str(), argv[1]) != 0) {
    std::perror("cp932-table: writing the table");
    return 1;
  }
  return 0;
}
