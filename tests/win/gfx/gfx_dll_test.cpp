// kvegfx.dll through the Windows loader and resource functions: every picture
// by id with its size, nothing beside them, an export table that only names
// the module, no entry point, and the version resource.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The library as the build made it; the path arrives in the build's own
// spelling, which the Windows side reads on drive Z: with backslashes.
std::string libraryPath() {
  // KVEGFX_DLL is a build definition; a path such as /out/bin/kvegfx.dll comes back as
  // Z:\out\bin\kvegfx.dll.
  std::string path = KVEGFX_DLL;
  for (char& ch : path) {
    if (ch == '/') ch = '\\';
  }
  // A path whose second character is already a colon, as in C:\x, keeps its drive; only paths
  // without a drive get Z:.
  if (path.size() > 1 && path[1] != ':') path = "Z:" + path;
  return path;
}

// A run of consecutive bitmap ids that share one width, height and resource size; firstId and
// lastId are both included.
struct IdRun {
  int firstId, lastId, width, height;
  DWORD resourceSize;
};
// The runs cover ids 131 to 357 with no gap, 227 ids in all, which the count in the second test
// relies on. Each size is the 40-byte header, a palette of 256 four-byte entries and one byte per
// pixel: 28 by 28 gives 40 + 1024 + 784 = 1848. Rows of 28 or 56 bytes are already multiples of 4,
// so no padding is added.
constexpr IdRun kRuns[] = {
    {131, 180, 28, 28, 1848}, {181, 186, 28, 56, 2632}, {187, 205, 28, 84, 3416},
    {206, 230, 56, 56, 4200}, {231, 298, 56, 84, 5768}, {299, 328, 28, 28, 1848},
    {329, 330, 56, 56, 4200}, {331, 333, 28, 84, 3416}, {334, 357, 56, 84, 5768},
};

constexpr WORD kCanada = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_CAN);  // 0x1009

// Loads the library once for the whole suite; every test shares module_, and only
// TearDownTestSuite frees it.
class GfxLibrary : public ::testing::Test {
 protected:
  // A failed load leaves module_ null, and SetUp then reports it in each test.
  static void SetUpTestSuite() { module_ = LoadLibraryExA(libraryPath().c_str(), nullptr, 0); }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }
  // Stops each test before it can use a null module_.
  void SetUp() override { ASSERT_NE(module_, nullptr) << "LoadLibraryExA " << libraryPath() << " error " << GetLastError(); }
  static HMODULE module_;
};
HMODULE GfxLibrary::module_ = nullptr;

// Callback for EnumResourceNamesA. It counts only integer ids, so a bitmap named by a string is
// not among the 227; returning TRUE lets the enumeration go on.
BOOL CALLBACK countName(HMODULE, LPCSTR, LPSTR name, LONG_PTR count) {
  if (IS_INTRESOURCE(name)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Collects each language that one bitmap id is present in, in the order the enumeration gives
// them.
BOOL CALLBACK collectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
  return TRUE;
}

}  // namespace

TEST_F(GfxLibrary, EveryIdLoadsAsABitmapOfItsSizeInEnglishCanada) {
  for (const IdRun& run : kRuns) {
    // The bounds are inclusive: the run {181, 186, ...} checks six ids.
    for (int id = run.firstId; id <= run.lastId; ++id) {
      SCOPED_TRACE("bitmap id " + std::to_string(id));
      HRSRC res = FindResourceExA(module_, reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(id), kCanada);
      ASSERT_NE(res, nullptr);
      // The raw size pins the header, the palette and the pixels together, not just the
      // dimensions.
      EXPECT_EQ(SizeofResource(module_, res), run.resourceSize);
      // An RT_BITMAP resource starts straight with the BITMAPINFOHEADER, without the file header a
      // .bmp carries.
      const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, res)));
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->biSize, 40u);
      EXPECT_EQ(info->biBitCount, 8);
      // These four ids keep biClrUsed at zero. At 8 bits per pixel that still means a full palette
      // of 256 colours, so their size matches the rest of their run.
      const bool zero = id == 135 || id == 136 || id == 336 || id == 351;
      EXPECT_EQ(info->biClrUsed, zero ? 0u : 256u);

      // LoadBitmapA names no language. With only English (Canada) present it reaches the same
      // resource through GDI, which also shows that the data decodes as a bitmap.
      HBITMAP bitmap = LoadBitmapA(module_, MAKEINTRESOURCEA(id));
      ASSERT_NE(bitmap, nullptr);
      BITMAP bm{};
      // GetObjectA returns the number of bytes it wrote, so anything short of a full BITMAP fails
      // here.
      ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
      EXPECT_EQ(bm.bmWidth, run.width);
      EXPECT_EQ(bm.bmHeight, run.height);
      DeleteObject(bitmap);
    }
  }
}

TEST_F(GfxLibrary, HoldsNoBitmapOutsideTheRangeAndOnlyOneLanguage) {
  // The neighbours just outside the runs: one below the first id and one above the last.
  for (int id : {130, 358}) {
    SCOPED_TRACE("bitmap id " + std::to_string(id));
    EXPECT_EQ(FindResourceA(module_, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP)), nullptr);
    EXPECT_EQ(LoadBitmapA(module_, MAKEINTRESOURCEA(id)), nullptr);
  }
  int count = 0;
  EnumResourceNamesA(module_, reinterpret_cast<LPCSTR>(RT_BITMAP), countName, reinterpret_cast<LONG_PTR>(&count));
  // 227 is the sum of the run lengths in kRuns: 50 + 6 + 19 + 25 + 68 + 30 + 2 + 3 + 24.
  EXPECT_EQ(count, 227);
  for (int id : {131, 357}) {
    std::vector<WORD> languages;
    // The first and the last id stand for the range, and each must carry exactly one language.
    EnumResourceLanguagesA(module_, reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(id), collectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{kCanada}) << "bitmap id " << id;
  }
}

// The file itself, read as bytes: the export table, the entry point, the
// imports and the module description.
TEST(GfxLibraryFile, ExportTableNamesTheModuleAndListsNothingAndNoCodeRuns) {
  std::ifstream in(libraryPath(), std::ios::binary);
  ASSERT_TRUE(in) << libraryPath();
  // Every later read goes through at, so a truncated file ends the test with an out_of_range
  // exception instead of reading past the buffer; gtest reports such an exception as a failure.
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto at = [&](std::size_t offset, std::size_t size) {
    if (offset + size > file.size()) throw std::out_of_range("past the end of the file");
    return file.data() + offset;
  };
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, at(0, sizeof dos), sizeof dos);
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  IMAGE_NT_HEADERS64 nt;
  // e_lfanew locates the NT headers, and the magic checked next confirms the 64-bit layout.
  std::memcpy(&nt, at(static_cast<std::size_t>(dos.e_lfanew), sizeof nt), sizeof nt);
  ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
  ASSERT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  EXPECT_TRUE(nt.FileHeader.Characteristics & IMAGE_FILE_DLL);
  // No entry point: the loader calls nothing in the library.
  EXPECT_EQ(nt.OptionalHeader.AddressOfEntryPoint, 0u);

  // The section table follows the optional header. Its size is taken from the file header, not
  // from sizeof.
  const std::size_t sections = static_cast<std::size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                               nt.FileHeader.SizeOfOptionalHeader;
  // Maps a relative virtual address to a file offset through the section that holds it: rva 0x3010
  // in a section at 0x3000, stored from file offset 0x1200, gives 0x1210.
  auto fileOffset = [&](DWORD rva) -> std::size_t {
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER s;
      std::memcpy(&s, at(sections + i * sizeof s, sizeof s), sizeof s);
      // The larger of the virtual and the raw size counts as the section's span, so an address in
      // either part is found.
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData)) {
        return rva - s.VirtualAddress + s.PointerToRawData;
      }
    }
    throw std::out_of_range("an address in no section");
  };

  const IMAGE_DATA_DIRECTORY exports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(exports.VirtualAddress, 0u) << "no export table";
  IMAGE_EXPORT_DIRECTORY ed;
  std::memcpy(&ed, at(fileOffset(exports.VirtualAddress), sizeof ed), sizeof ed);
  EXPECT_EQ(ed.NumberOfFunctions, 0u);
  EXPECT_EQ(ed.NumberOfNames, 0u);
  // 11 bytes are "KVEGFX.dll" and its terminator, so EXPECT_STREQ stays within the file; the case
  // must match exactly.
  const char* name = at(fileOffset(ed.Name), 11);
  EXPECT_STREQ(name, "KVEGFX.dll");

  // Imports: none, or an import table that names no library.
  const IMAGE_DATA_DIRECTORY imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress != 0) {
    IMAGE_IMPORT_DESCRIPTOR first;
    // An all-zero descriptor ends the import table, so a first descriptor without a name means
    // nothing is imported.
    std::memcpy(&first, at(fileOffset(imports.VirtualAddress), sizeof first), sizeof first);
    EXPECT_EQ(first.Name, 0u) << "the library imports from another library";
  }

  const std::string description = "KVEGFX Windows Dynamic Link Library";
  // The description is searched for as raw bytes anywhere in the file, so it matches only where it
  // is stored one byte per character.
  EXPECT_NE(std::search(file.begin(), file.end(), description.begin(), description.end()), file.end());
}

TEST(GfxLibraryFile, VersionResourceReadsBack) {
  const std::string path = libraryPath();
  DWORD handle = 0;
  // Sizes the buffer first; a size of 0 means the file has no version resource.
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u) << "error " << GetLastError();
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // "\\" asks for the fixed part. VerQueryValueA points into data, so data must outlive fixed and
  // translation.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  // 0xFEEF04BD is the signature that every VS_FIXEDFILEINFO carries.
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, static_cast<DWORD>(VS_FF_PRERELEASE));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

  WORD* translation = nullptr;
  // The translation is one pair of WORDs, the language and then the code page, hence 4 bytes.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 4u);
  // 0x1009 is kCanada, and 0x04b0 is code page 1200, Unicode.
  EXPECT_EQ(translation[0], 0x1009);
  EXPECT_EQ(translation[1], 0x04b0);

  struct Entry {
    const char* key;
    const char* value;
  };
  constexpr Entry kStrings[] = {
      {"Comments", "Quorvale Graphics DLL"},
      {"FileDescription", "Quorvale Graphics DLL"},
      {"FileVersion", "v1.01a"},
      {"InternalName", "KVEGFX"},
      {"OriginalFilename", "kvegfx.dll"},
      {"ProductName", "KVEGFX Dynamic Link Library"},
      {"ProductVersion", "v1.01a"},
      // The same maker, with the same notice, as in the program's own version.
      {"CompanyName", "Vantrel"},
      {"LegalCopyright", "Copyright (C) 1998 Vantrel. May be passed on unchanged and free of charge."},
  };
  for (const Entry& e : kStrings) {
    // The string table's key is the translation pair in hex, 1009 then 04b0.
    const std::string query = std::string("\\StringFileInfo\\100904b0\\") + e.key;
    char* value = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) << e.key;
    EXPECT_STREQ(value, e.value) << e.key;
  }
}
