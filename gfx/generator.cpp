// kvegfx-gen: writes the item pictures and the program's icons.
//
//   kvegfx-gen OUTDIR
//
// OUTDIR/bitmaps/<id>.bmp   the 227 item pictures, ids 131 to 357
// OUTDIR/icons/<id>.ico     the six icons, one image at each of kIconSizes
// OUTDIR/contact-sheet.txt  one line a picture or icon image: file, tab, label
//
// A file whose bytes are already right is left alone, so that what is built
// from it is not built again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dib.h"
#include "icon_art.h"
#include "item_art.h"
#include "item_lists.h"

namespace fs = std::filesystem;

namespace {

bool writeIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
        return true;
      }
    }
  }
  const fs::path temp = path.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "kvegfx-gen: could not write %s\n", temp.string().c_str());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "kvegfx-gen: could not write %s: %s\n", path.string().c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvegfx-gen OUTDIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out / "bitmaps", ec);
  if (!ec) fs::create_directories(out / "icons", ec);
  if (ec) {
    std::fprintf(stderr, "kvegfx-gen: could not create folders in %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }

  std::string sheet;
  bool ok = true;
  for (int index = 0; index < kve::gfx::kPictureCount && ok; ++index) {
    const int id = kve::gfx::kFirstBitmapId + index;
    const fs::path file = out / "bitmaps" / (std::to_string(id) + ".bmp");
    ok = writeIfChanged(file, kve::gfx::makeBmpFile(kve::gfx::itemDib(index)));
    sheet += file.string() + "\t" + std::to_string(index) + " (id " + std::to_string(id) + ")\\n" +
             std::string(kve::kGraphicTexts[static_cast<std::size_t>(index)]) + "\n";
  }
  for (int id : kve::gfx::kIconIds) {
    if (!ok) break;
    const fs::path file = out / "icons" / (std::to_string(id) + ".ico");
    ok = writeIfChanged(file, kve::gfx::iconFile(id));
    for (std::size_t i = 0; i < kve::gfx::kIconSizes.size(); ++i) {
      const int size = kve::gfx::kIconSizes[i];
      sheet += file.string() + "[" + std::to_string(i) + "]\ticon " + std::to_string(id) + "\\n" +
               std::to_string(size) + "x" + std::to_string(size) + "\n";
    }
  }
  if (ok) ok = writeIfChanged(out / "contact-sheet.txt", std::vector<std::uint8_t>(sheet.begin(), sheet.end()));
  return ok ? 0 : 1;
}
