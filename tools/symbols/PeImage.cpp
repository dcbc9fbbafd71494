/*
 * Reads a PE program's headers and section table into a TPeImage, and reads, rewrites and compares
 * its resource tree. ReadPeImage checks the DOS and PE headers and keeps the raw bytes, against
 * which Directory and SectionAt resolve data directories and relative virtual addresses.
 * FindPeResource and EmbedPeResource both parse the whole resource section into a
 * TResourceDirectory tree. EmbedPeResource adds one named entry to that tree, lays it out again
 * with WriteResources and splices it back in, moving the base relocations behind it, dropping
 * trailing debug sections and patching the headers and checksum. VerifyPeEmbedding checks a
 * shipped image against the linked one: the same headers and sections before the resources, the
 * same relocation bytes, every earlier resource kept, and the new one present.
 */
#include "PeImage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Section characteristic bits: the loader may drop discardable sections, and initialized-data
// sections count towards the optional header's size of initialized data.
constexpr std::uint32_t kDiscardable = 0x02000000;
constexpr std::uint32_t kInitializedData = 0x00000040;
// A section header's name, sizes, addresses and flags take 40 bytes; each header follows the
// previous one in the section table.
constexpr std::size_t kSectionHeaderSize = 40;
// Read rejects a directory at this depth, so a table whose offsets loop back on themselves also
// ends in an error rather than endless recursion.
constexpr int kResourceLevels = 3;  // type, name, language

// Little-endian reads and writes; the caller must keep every byte touched within the buffer, and
// the writers need `b` already sized.
std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
  b[at] = static_cast<std::uint8_t>(value);
  b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Rounds up to a multiple of a nonzero alignment and truncates to 32 bits; for example
// AlignUp(0x1234, 0x200) is 0x1433 / 0x200 * 0x200 = 0x1400.
std::uint32_t AlignUp(std::uint64_t value, std::uint32_t alignment) {
  return static_cast<std::uint32_t>((value + alignment - 1) / alignment * alignment);
}

// The count of data directories sits 92 bytes into a PE32 optional header and 108 into a PE32+
// one, whose image base and four stack and heap sizes are wider.
std::size_t DirectoryCountOffset(const TPeImage& image) {
  return image.OptionalHeader + (image.Is64Bit ? 108 : 92);
}
// After the 4-byte count, each directory entry takes 8 bytes: its RVA, then its size.
std::size_t DirectoryOffset(const TPeImage& image, std::size_t index) {
  return DirectoryCountOffset(image) + 4 + 8 * index;
}

// The resource tree, read whole so that it can be written again with an entry more.
struct TResourceKey {
  // When Named is true only Name counts, otherwise only Id.
  bool Named = false;
  std::u16string Name;
  std::uint32_t Id = 0;
};

// Names sort before ids; names in code-unit order of their upper case, as the loader searches them.
bool KeyBefore(const TResourceKey& a, const TResourceKey& b) {
  // Any named key sorts before any id key; two ids compare by value.
  if (a.Named != b.Named)
    return a.Named;
  if (!a.Named)
    return a.Id < b.Id;
  // Only ASCII a to z are folded, so "abc" sorts before "ABD" because "ABC" is less than "ABD".
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  return std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
                                      [&](char16_t x, char16_t y) { return upper(x) < upper(y); });
}

// Keys are the same when neither sorts before the other, so names that differ only in ASCII case
// match.
bool SameKey(const TResourceKey& a, const TResourceKey& b) {
  return !KeyBefore(a, b) && !KeyBefore(b, a);
}

struct TResourceDirectory;
// An inner node owns its subdirectory; a leaf holds the datum's bytes and code page.
struct TResourceNode {
  TResourceKey Key;
  std::unique_ptr<TResourceDirectory> Directory;  // or else data
  std::vector<std::uint8_t> Data;
  std::uint32_t CodePage = 0;
};
struct TResourceDirectory {
  // The directory header's fields are kept so that WriteResources writes them back unchanged.
  std::uint32_t Characteristics = 0;
  std::uint32_t TimeDateStamp = 0;
  std::uint32_t Version = 0;
  std::vector<TResourceNode> Entries;
};

// Parses a resource section into a tree; every offset in the tables is relative to the section's
// start.
class TResourceReader {
 public:
  // The readable bytes stop at the smaller of the raw and virtual sizes, so bounds checks reject
  // both the file padding and space the file does not hold.
  TResourceReader(const TPeImage& image, const TPeSection& section)
      : FImage(image),
        FBytes(std::span<const std::uint8_t>(image.Bytes)
                   .subspan(section.RawPointer, std::min(section.RawSize, section.VirtualSize))) {}

  // Fills `directory` from the table at `offset`, recursing into subdirectories one level deeper;
  // on the first failure it sets `error` and stops with the tree partly filled.
  bool Read(std::size_t offset, int level, TResourceDirectory& directory, std::string& error) {
    if (level >= kResourceLevels || offset + 16 > FBytes.size()) {
      error = "resource directory out of place";
      return false;
    }
    directory.Characteristics = Get32(FBytes, offset);
    directory.TimeDateStamp = Get32(FBytes, offset + 4);
    directory.Version = Get32(FBytes, offset + 8);
    // Named entries come first in the file, then id entries; each is 8 bytes after the 16-byte
    // header.
    const std::size_t count = std::size_t{Get16(FBytes, offset + 12)} + Get16(FBytes, offset + 14);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = offset + 16 + 8 * i;
      if (entry + 8 > FBytes.size()) {
        error = "resource directory entry out of place";
        return false;
      }
      TResourceNode node;
      const std::uint32_t name = Get32(FBytes, entry);
      const std::uint32_t target = Get32(FBytes, entry + 4);
      // With the high bit set, the name field is the offset of a UTF-16 string prefixed by its
      // length in code units; both the length word and the whole string must fit.
      if (name & 0x80000000u) {
        const std::size_t at = name & 0x7FFFFFFFu;
        if (at + 2 > FBytes.size() || at + 2 + 2 * std::size_t{Get16(FBytes, at)} > FBytes.size()) {
          error = "resource name out of place";
          return false;
        }
        node.Key.Named = true;
        for (std::size_t c = 0; c < Get16(FBytes, at); ++c)
          node.Key.Name += static_cast<char16_t>(Get16(FBytes, at + 2 + 2 * c));
      } else {
        node.Key.Id = name;
      }
      // With the high bit set, the target is the offset of a subdirectory; otherwise it is the
      // offset of a 16-byte data entry.
      if (target & 0x80000000u) {
        node.Directory = std::make_unique<TResourceDirectory>();
        if (!Read(target & 0x7FFFFFFFu, level + 1, *node.Directory, error))
          return false;
      } else {
        if (target + 16 > FBytes.size()) {
          error = "resource data entry out of place";
          return false;
        }
        // A data entry holds an image RVA rather than a section offset, so the datum may lie in
        // any section, found through SectionAt.
        const std::uint32_t rva = Get32(FBytes, target);
        const std::uint32_t size = Get32(FBytes, target + 4);
        node.CodePage = Get32(FBytes, target + 8);
        const TPeSection* holder = FImage.SectionAt(rva);
        // The datum must fit in its section's raw bytes, and that section must fit in the file.
        if (holder == nullptr || rva - holder->VirtualAddress + std::uint64_t{size} > holder->RawSize ||
            holder->RawPointer + std::uint64_t{holder->RawSize} > FImage.Bytes.size()) {
          error = "resource data out of place";
          return false;
        }
        const auto first = FImage.Bytes.begin() + holder->RawPointer + (rva - holder->VirtualAddress);
        node.Data.assign(first, first + size);
      }
      // Entries keep their file order, which WriteResources then keeps as well.
      directory.Entries.push_back(std::move(node));
    }
    return true;
  }

 private:
  // Held by reference, so the reader must not outlive the image.
  const TPeImage& FImage;
  std::span<const std::uint8_t> FBytes;
};

// The resource directory must start exactly at a section's start, because embedding replaces that
// whole section; an empty directory counts as none.
const TPeSection* ResourceSection(const TPeImage& image, std::string& error) {
  const auto [rva, size] = image.Directory(kPeResourceDirectory);
  const TPeSection* section = size == 0 ? nullptr : image.SectionAt(rva);
  if (section == nullptr || section->VirtualAddress != rva) {
    error = "the program has no resource section of its own";
    return nullptr;
  }
  return section;
}

bool ReadResources(const TPeImage& image, TResourceDirectory& root, std::string& error) {
  const TPeSection* section = ResourceSection(image, error);
  if (section == nullptr)
    return false;
  return TResourceReader(image, *section).Read(0, 0, root, error);
}

// Writes the tree as the linker does: every directory table first (breadth first), then the names, the data
// entries and the data, each datum 8-byte aligned.
std::vector<std::uint8_t> WriteResources(const TResourceDirectory& root, std::uint32_t sectionRva) {
  // Breadth-first list of tables: the root at index 0, then each directory's subdirectories
  // appended in entry order.
  std::vector<const TResourceDirectory*> directories{&root};
  for (std::size_t i = 0; i < directories.size(); ++i)
    for (const TResourceNode& node : directories[i]->Entries)
      if (node.Directory)
        directories.push_back(node.Directory.get());
  // Nodes are listed in the same order as the tables' entries, so one running counter in the write
  // loop below indexes them.
  std::vector<const TResourceNode*> nodes;
  for (const TResourceDirectory* directory : directories)
    for (const TResourceNode& node : directory->Entries)
      nodes.push_back(&node);

  // For example, a root, a type table and a name table with one entry each take 24 bytes each, 72
  // in all; a two-unit name at 72 ends at 78, rounded to 80; the leaf's data entry fills 80 to 96,
  // and its datum starts at 96.
  std::size_t size = 0;
  std::vector<std::size_t> directoryAt;
  for (const TResourceDirectory* directory : directories) {
    directoryAt.push_back(size);
    size += 16 + 8 * directory->Entries.size();
  }
  std::vector<std::size_t> nameAt(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->Key.Named) {
      nameAt[i] = size;
      size += 2 + 2 * nodes[i]->Key.Name.size();
    }
  // Rounded to 4 so that the data entries that follow are 4-byte aligned.
  size = (size + 3) & ~std::size_t{3};
  std::vector<std::size_t> entryAt(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i]->Directory) {
      entryAt[i] = size;
      size += 16;
    }
  std::vector<std::size_t> dataAt(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i]->Directory) {
      size = (size + 7) & ~std::size_t{7};
      dataAt[i] = size;
      size += nodes[i]->Data.size();
    }

  // Zero-filled, so every padding gap stays zero.
  std::vector<std::uint8_t> out(size);
  std::size_t node = 0;
  for (std::size_t d = 0; d < directories.size(); ++d) {
    const TResourceDirectory& directory = *directories[d];
    const std::size_t at = directoryAt[d];
    Put32(out, at, directory.Characteristics);
    Put32(out, at + 4, directory.TimeDateStamp);
    Put32(out, at + 8, directory.Version);
    const auto named = std::count_if(directory.Entries.begin(), directory.Entries.end(),
                                     [](const TResourceNode& n) { return n.Key.Named; });
    Put16(out, at + 12, static_cast<std::uint32_t>(named));
    Put16(out, at + 14, static_cast<std::uint32_t>(directory.Entries.size() - named));
    // `node` advances with `e` across all directories, matching the order in which `nodes` was
    // filled.
    for (std::size_t e = 0; e < directory.Entries.size(); ++e, ++node) {
      const TResourceNode& n = *nodes[node];
      const std::size_t entry = at + 16 + 8 * e;
      // A name offset is section-relative with the high bit set; an id is written as it is.
      Put32(out, entry, n.Key.Named ? 0x80000000u | static_cast<std::uint32_t>(nameAt[node]) : n.Key.Id);
      if (n.Directory) {
        // The child's table offset is found by its position in the breadth-first list.
        const auto child = std::find(directories.begin(), directories.end(), n.Directory.get());
        Put32(out, entry + 4,
              0x80000000u | static_cast<std::uint32_t>(directoryAt[child - directories.begin()]));
      } else {
        Put32(out, entry + 4, static_cast<std::uint32_t>(entryAt[node]));
        // The data entry stores an RVA, so the written tree is only valid when the section is
        // placed at `sectionRva`.
        Put32(out, entryAt[node], sectionRva + static_cast<std::uint32_t>(dataAt[node]));
        Put32(out, entryAt[node] + 4, static_cast<std::uint32_t>(n.Data.size()));
        Put32(out, entryAt[node] + 8, n.CodePage);
        std::copy(n.Data.begin(), n.Data.end(), out.begin() + static_cast<std::ptrdiff_t>(dataAt[node]));
      }
      if (n.Key.Named) {
        Put16(out, nameAt[node], static_cast<std::uint32_t>(n.Key.Name.size()));
        for (std::size_t c = 0; c < n.Key.Name.size(); ++c)
          Put16(out, nameAt[node] + 2 + 2 * c, n.Key.Name[c]);
      }
    }
  }
  return out;
}

// Returns the first entry whose key matches under SameKey, or null.
TResourceNode* FindEntry(TResourceDirectory& directory, const TResourceKey& key) {
  for (TResourceNode& node : directory.Entries)
    if (SameKey(node.Key, key))
      return &node;
  return nullptr;
}

// Adds `node` to `directory`, in the loader's order.
TResourceNode& Insert(TResourceDirectory& directory, TResourceNode node) {
  // The new node goes before the first entry that sorts after it, so a sorted list stays sorted,
  // and the node lands after any equal key.
  const auto at = std::find_if(directory.Entries.begin(), directory.Entries.end(),
                               [&](const TResourceNode& n) { return KeyBefore(node.Key, n.Key); });
  return *directory.Entries.insert(at, std::move(node));
}

// The standard image checksum: 16-bit sums with the carry folded in, the checksum field left out, plus the
// file's length.
std::uint32_t ImageChecksum(const std::vector<std::uint8_t>& bytes, std::size_t checksumField) {
  // Sums 16-bit little-endian words, leaving out the two words of the checksum field itself.
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    if (at == checksumField || at == checksumField + 2)
      continue;
    // An odd final byte counts as a word whose high byte is zero.
    sum += bytes[at] | (at + 1 < bytes.size() ? bytes[at + 1] << 8 : 0);
    // The carry is folded back into the low 16 bits after each word, and once more at the end.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + bytes.size());
}

// Only discardable sections count, and only those named ".debug…" or with a long name written as
// "/offset".
bool IsDebugSection(const TPeSection& section) {
  return (section.Characteristics & kDiscardable) &&
         (section.Name.starts_with("/") || section.Name.starts_with(".debug"));
}

// A section name longer than 8 characters is "/" and its offset in the COFF string table, which follows the
// symbol table; its end there, or 0 for a short name, and none when the table does not hold it.
std::optional<std::size_t> LongNameEnd(const TPeImage& image, const TPeSection& section) {
  // A short name needs no string table, hence 0.
  if (!section.Name.starts_with("/"))
    return 0;
  // The COFF file header's 20 bytes precede the optional header; at +8 is the symbol table's
  // offset and at +12 its count of 18-byte symbols, after which the string table starts.
  const std::size_t fileHeader = image.OptionalHeader - 20;
  const std::uint64_t table =
      Get32(image.Bytes, fileHeader + 8) + std::uint64_t{Get32(image.Bytes, fileHeader + 12)} * 18;
  std::size_t offset = 0;
  // Parses the decimal offset, for example "/4" gives 4; the cap stops the value from overflowing
  // on long digit runs.
  for (const char c : section.Name.substr(1)) {
    if (c < '0' || c > '9' || offset > 0xFFFFFF)
      return std::nullopt;
    offset = offset * 10 + static_cast<std::size_t>(c - '0');
  }
  // No symbol table offset means no string table to look in.
  if (Get32(image.Bytes, fileHeader + 8) == 0 || table + 4 > image.Bytes.size())
    return std::nullopt;
  // The table's first 4 bytes hold its size including themselves; that size is clamped to what the
  // file holds.
  const std::size_t size = std::min<std::uint64_t>(Get32(image.Bytes, table), image.Bytes.size() - table);
  const auto first = image.Bytes.begin() + static_cast<std::ptrdiff_t>(table);
  const auto end = std::find(first + static_cast<std::ptrdiff_t>(std::min(offset, size)),
                             first + static_cast<std::ptrdiff_t>(size), 0);
  // Offsets below 4 point into the size field, and a name without a terminating zero inside the
  // table is rejected.
  if (offset < 4 || offset >= size || end == first + static_cast<std::ptrdiff_t>(size))
    return std::nullopt;
  // One past the terminating zero: for "abc" at offset 4 it is 8, the number of table bytes needed
  // to keep the name.
  return static_cast<std::size_t>(end - first) + 1;
}

// The section's name as tools show it, long names looked up.
std::string FullSectionName(const TPeImage& image, const TPeSection& section) {
  // Short names, and long names that cannot be resolved, stay as the 8-byte header field gives
  // them.
  const std::optional<std::size_t> end = LongNameEnd(image, section);
  if (!end || *end == 0)
    return section.Name;
  const std::size_t fileHeader = image.OptionalHeader - 20;
  const std::size_t table =
      Get32(image.Bytes, fileHeader + 8) + std::size_t{Get32(image.Bytes, fileHeader + 12)} * 18;
  // LongNameEnd has checked that the digits parse and that the name ends inside the table.
  return std::string(
      reinterpret_cast<const char*>(image.Bytes.data() + table + std::stoul(section.Name.substr(1))));
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> TPeImage::Directory(std::size_t index) const {
  // Indices at or beyond the directory count read as an empty directory at RVA 0.
  if (index >= Get32(Bytes, DirectoryCountOffset(*this)))
    return {0, 0};
  return {Get32(Bytes, DirectoryOffset(*this, index)), Get32(Bytes, DirectoryOffset(*this, index) + 4)};
}

const TPeSection* TPeImage::SectionAt(std::uint32_t rva) const {
  // A section covers the larger of its virtual and raw sizes from its RVA; the first section
  // covering `rva` wins.
  for (const TPeSection& section : Sections)
    if (rva >= section.VirtualAddress &&
        rva - section.VirtualAddress < std::max(section.VirtualSize, section.RawSize))
      return &section;
  return nullptr;
}

std::optional<TPeImage> ReadPeImage(std::vector<std::uint8_t> bytes, std::string& error) {
  TPeImage image;
  // A DOS header of at least 0x40 bytes starting with "MZ" holds, at 0x3C, the offset of the PE
  // signature.
  if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z') {
    error = "not a program file";
    return std::nullopt;
  }
  const std::size_t pe = Get32(bytes, 0x3C);
  if (pe + 24 > bytes.size() || std::memcmp(bytes.data() + pe, "PE\0\0", 4) != 0) {
    error = "no PE header";
    return std::nullopt;
  }
  // The COFF header follows the 4-byte signature: the section count at +6, and at +20 the optional
  // header's size, after which the section table starts.
  const std::size_t sections = Get16(bytes, pe + 6);
  image.OptionalHeader = pe + 24;
  image.SectionTable = image.OptionalHeader + Get16(bytes, pe + 20);
  if (image.OptionalHeader + 2 > bytes.size()) {
    error = "no optional header";
    return std::nullopt;
  }
  // 0x10B marks a PE32 optional header and 0x20B a PE32+ one.
  const std::uint16_t magic = Get16(bytes, image.OptionalHeader);
  if (magic != 0x10B && magic != 0x20B) {
    error = "unknown optional header";
    return std::nullopt;
  }
  image.Is64Bit = magic == 0x20B;
  // The section table must fit in the file, and the directory count and every directory it
  // announces must end before the section table.
  if (image.SectionTable + sections * kSectionHeaderSize > bytes.size() ||
      DirectoryCountOffset(image) + 4 > image.SectionTable ||
      DirectoryOffset(image, Get32(bytes, DirectoryCountOffset(image))) > image.SectionTable) {
    error = "headers out of place";
    return std::nullopt;
  }
  // PE32+ holds an 8-byte image base at +24; PE32 holds a 4-byte one at +28, after its base of
  // data.
  image.ImageBase = image.Is64Bit ? Get32(bytes, image.OptionalHeader + 24) |
                                        std::uint64_t{Get32(bytes, image.OptionalHeader + 28)} << 32
                                  : Get32(bytes, image.OptionalHeader + 28);
  image.SectionAlignment = Get32(bytes, image.OptionalHeader + 32);
  image.FileAlignment = Get32(bytes, image.OptionalHeader + 36);
  // Zero alignments are rejected, which keeps AlignUp from dividing by zero in EmbedPeResource.
  if (image.SectionAlignment == 0 || image.FileAlignment == 0) {
    error = "no alignment";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < sections; ++i) {
    const std::size_t at = image.SectionTable + i * kSectionHeaderSize;
    TPeSection section;
    // The name field is 8 bytes and is zero-terminated only when shorter.
    section.Name.assign(reinterpret_cast<const char*>(bytes.data() + at),
                        strnlen(reinterpret_cast<const char*>(bytes.data() + at), 8));
    section.VirtualSize = Get32(bytes, at + 8);
    section.VirtualAddress = Get32(bytes, at + 12);
    section.RawSize = Get32(bytes, at + 16);
    section.RawPointer = Get32(bytes, at + 20);
    section.Characteristics = Get32(bytes, at + 36);
    // Sections with raw data must lie wholly inside the file; sections without raw data are not
    // checked.
    if (section.RawSize != 0 && std::uint64_t{section.RawPointer} + section.RawSize > bytes.size()) {
      error = "section " + section.Name + " beyond the file's end";
      return std::nullopt;
    }
    image.Sections.push_back(section);
  }
  // The bytes are moved in only once every check has passed.
  image.Bytes = std::move(bytes);
  return image;
}

std::optional<std::vector<std::uint8_t>> FindPeResource(const TPeImage& image, std::uint32_t type,
                                                        const std::u16string& name, std::string& error) {
  TResourceDirectory root;
  if (!ReadResources(image, root, error))
    return std::nullopt;
  // The lookup goes from the type id to the named entry and takes its first language entry; other
  // languages are ignored.
  TResourceNode* types = FindEntry(root, TResourceKey{false, {}, type});
  TResourceNode* named =
      types && types->Directory ? FindEntry(*types->Directory, TResourceKey{true, name, 0}) : nullptr;
  if (named == nullptr || !named->Directory || named->Directory->Entries.empty() ||
      named->Directory->Entries.front().Directory) {
    error = "no such resource";
    return std::nullopt;
  }
  return named->Directory->Entries.front().Data;
}

std::optional<std::vector<std::uint8_t>> EmbedPeResource(const TPeImage& linked, std::uint32_t type,
                                                         const std::u16string& name,
                                                         std::span<const std::uint8_t> data,
                                                         std::string& error) {
  const TPeSection* resources = ResourceSection(linked, error);
  if (resources == nullptr)
    return std::nullopt;
  // A nonzero security directory means the image carries a signature, and such images are refused.
  if (linked.Directory(kPeSecurityDirectory).second != 0) {
    error = "the program is signed";
    return std::nullopt;
  }
  // Only base relocations and debug sections may follow the resources: they are all this moves or drops.
  const std::size_t resourceIndex = static_cast<std::size_t>(resources - linked.Sections.data());
  const auto [relocRva, relocSize] = linked.Directory(kPeRelocDirectory);
  const TPeSection* reloc = nullptr;
  for (std::size_t i = 0; i < linked.Sections.size(); ++i) {
    const TPeSection& section = linked.Sections[i];
    // Earlier sections are copied byte for byte, so they must end before the resources both in
    // memory and in the file.
    if (i < resourceIndex) {
      if (section.VirtualAddress >= resources->VirtualAddress ||
          (section.RawSize != 0 && section.RawPointer + section.RawSize > resources->RawPointer)) {
        error = "section " + section.Name + " lies behind the resources";
        return std::nullopt;
      }
    } else if (i > resourceIndex) {
      // Relocations are kept only as the section right after the resources that starts at the
      // relocation directory's RVA; any other later section must be a debug section, which is
      // dropped.
      if (relocSize != 0 && section.VirtualAddress == relocRva && reloc == nullptr &&
          i == resourceIndex + 1) {
        reloc = &section;
      } else if (!IsDebugSection(section)) {
        error = "section " + section.Name + " follows the resources";
        return std::nullopt;
      }
    }
  }

  TResourceDirectory root;
  if (!ReadResources(linked, root, error))
    return std::nullopt;
  // A missing type table is created, sorted into the root.
  TResourceNode* types = FindEntry(root, TResourceKey{false, {}, type});
  if (types == nullptr) {
    TResourceNode node;
    node.Key = TResourceKey{false, {}, type};
    node.Directory = std::make_unique<TResourceDirectory>();
    types = &Insert(root, std::move(node));
  }
  // A type entry that is a leaf, or a name already present, is refused rather than overwritten.
  if (!types->Directory || FindEntry(*types->Directory, TResourceKey{true, name, 0}) != nullptr) {
    error = "the program already has that resource";
    return std::nullopt;
  }
  // The single language entry keeps id 0 and code page 0.
  TResourceNode language;
  language.Data.assign(data.begin(), data.end());
  TResourceNode named;
  named.Key = TResourceKey{true, name, 0};
  named.Directory = std::make_unique<TResourceDirectory>();
  named.Directory->Entries.push_back(std::move(language));
  Insert(*types->Directory, std::move(named));
  // The tree is laid out for the resources' unchanged RVA.
  const std::vector<std::uint8_t> tree = WriteResources(root, resources->VirtualAddress);

  // Everything up to the resources as linked; then the new resources and the relocations.
  std::vector<std::uint8_t> out(linked.Bytes.begin(), linked.Bytes.begin() + resources->RawPointer);
  // The new raw size is the tree's size rounded up to the file alignment, and the resize pads with
  // zeros.
  const std::uint32_t resourceRaw = AlignUp(tree.size(), linked.FileAlignment);
  out.insert(out.end(), tree.begin(), tree.end());
  out.resize(resources->RawPointer + std::size_t{resourceRaw});
  // Collects the change to the optional header's size of initialized data.
  std::int64_t initializedData = 0;
  const auto initialized = [](const TPeSection& s) -> std::int64_t {
    return (s.Characteristics & kInitializedData) ? s.RawSize : 0;
  };
  // The linker counts the loaded sections only, so the debug sections leave the sum as it is.
  initializedData -= initialized(*resources) + (reloc != nullptr ? initialized(*reloc) : 0);

  // Only the sizes and addresses of a section header are rewritten; its name and flags stay as
  // linked.
  const auto putSection = [&out, &linked](std::size_t index, const TPeSection& section) {
    const std::size_t at = linked.SectionTable + index * kSectionHeaderSize;
    Put32(out, at + 8, section.VirtualSize);
    Put32(out, at + 12, section.VirtualAddress);
    Put32(out, at + 16, section.RawSize);
    Put32(out, at + 20, section.RawPointer);
  };
  TPeSection newResources = *resources;
  newResources.VirtualSize = static_cast<std::uint32_t>(tree.size());
  newResources.RawSize = resourceRaw;
  putSection(resourceIndex, newResources);
  initializedData += initialized(newResources);
  // imageEnd tracks the end of the last loaded section, from which the size of image is derived.
  std::uint64_t imageEnd = std::uint64_t{newResources.VirtualAddress} + newResources.VirtualSize;
  std::size_t sectionCount = resourceIndex + 1;
  if (reloc != nullptr) {
    TPeSection moved = *reloc;
    // Relocations move to the next section-aligned address after the new resources; for example
    // resources at 0x5000 with 0x1234 bytes and an alignment of 0x1000 put them at AlignUp(0x6234,
    // 0x1000) = 0x7000.
    moved.VirtualAddress = AlignUp(imageEnd, linked.SectionAlignment);
    moved.RawPointer = static_cast<std::uint32_t>(out.size());
    // The relocation bytes are copied unchanged; only their address in the data directory is
    // updated, and its size stays.
    out.insert(out.end(), linked.Bytes.begin() + reloc->RawPointer,
               linked.Bytes.begin() + reloc->RawPointer + reloc->RawSize);
    putSection(sectionCount++, moved);
    initializedData += initialized(moved);
    imageEnd = std::uint64_t{moved.VirtualAddress} + moved.VirtualSize;
    Put32(out, DirectoryOffset(linked, kPeRelocDirectory), moved.VirtualAddress);
  }
  // Headers of the dropped sections are zeroed.
  for (std::size_t i = sectionCount; i < linked.Sections.size(); ++i)
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(linked.SectionTable + i * kSectionHeaderSize),
                kSectionHeaderSize, 0);

  // No symbols; but sections kept under a long name (".eh_frame" of i686 programs) need the start of the
  // string table that holds it, where the linker put the section names.
  std::size_t names = 0;
  // Only the kept sections' long names decide how much of the string table is kept.
  for (std::size_t i = 0; i < linked.Sections.size(); ++i) {
    const TPeSection& section = linked.Sections[i];
    if (i > resourceIndex && &section != reloc)
      continue;
    const std::optional<std::size_t> end = LongNameEnd(linked, section);
    if (!end) {
      error = "the long name of section " + section.Name + " is not in the string table";
      return std::nullopt;
    }
    // `names` ends up as the end of the furthest kept name in the table, or 0 when every kept name
    // is short.
    names = std::max(names, *end);
  }
  const std::size_t fileHeader = linked.OptionalHeader - 20;
  // The new section count; the symbol count is cleared because no symbols are kept.
  Put16(out, fileHeader + 2, static_cast<std::uint32_t>(sectionCount));
  Put32(out, fileHeader + 12, 0);
  // Without long names there is no string table, and so no table offset.
  if (names == 0) {
    Put32(out, fileHeader + 8, 0);
  } else {
    const std::size_t table =
        Get32(linked.Bytes, fileHeader + 8) + std::size_t{Get32(linked.Bytes, fileHeader + 12)} * 18;
    // The table's first `names` bytes are appended at the end of the output, and its size field is
    // set to that length, e.g. 14 for a table keeping one 9-character name at offset 4.
    Put32(out, fileHeader + 8, static_cast<std::uint32_t>(out.size()));
    const std::size_t at = out.size();
    out.insert(out.end(), linked.Bytes.begin() + static_cast<std::ptrdiff_t>(table),
               linked.Bytes.begin() + static_cast<std::ptrdiff_t>(table + names));
    Put32(out, at, static_cast<std::uint32_t>(names));
  }
  // The size of initialized data at +8 is adjusted by the collected change, and the size of image
  // at +56 is rounded to the section alignment.
  Put32(out, linked.OptionalHeader + 8,
        static_cast<std::uint32_t>(Get32(linked.Bytes, linked.OptionalHeader + 8) + initializedData));
  Put32(out, linked.OptionalHeader + 56, AlignUp(imageEnd, linked.SectionAlignment));
  // The resource directory's RVA stays, and only its size changes.
  Put32(out, DirectoryOffset(linked, kPeResourceDirectory) + 4, static_cast<std::uint32_t>(tree.size()));
  // The checksum at +64 is recomputed only when the linker set one; a zero checksum stays zero.
  const std::size_t checksum = linked.OptionalHeader + 64;
  if (Get32(linked.Bytes, checksum) != 0)
    Put32(out, checksum, ImageChecksum(out, checksum));
  return out;
}

bool VerifyPeEmbedding(const TPeImage& linked, const TPeImage& shipped, std::uint32_t type,
                       const std::u16string& name, std::span<const std::uint8_t> data, std::string& error) {
  const auto fail = [&error](std::string why) {
    error = std::move(why);
    return false;
  };
  const TPeSection* resources = ResourceSection(linked, error);
  if (resources == nullptr)
    return false;
  const std::size_t resourceIndex = static_cast<std::size_t>(resources - linked.Sections.data());
  // Compares the image base and the entry point at +16 of the optional header.
  if (shipped.Is64Bit != linked.Is64Bit || shipped.ImageBase != linked.ImageBase ||
      Get32(shipped.Bytes, shipped.OptionalHeader + 16) != Get32(linked.Bytes, linked.OptionalHeader + 16))
    return fail("image base or entry point differ");
  // Every one of the 16 data directories except the resources and relocations must match;
  // directories beyond an image's count compare as empty.
  for (std::size_t d = 0; d < 16; ++d)
    if (d != kPeResourceDirectory && d != kPeRelocDirectory && shipped.Directory(d) != linked.Directory(d))
      return fail("data directory " + std::to_string(d) + " differs");
  if (shipped.Sections.size() <= resourceIndex)
    return fail("sections missing");
  // Every section before the resources must match in header, full long name and raw bytes.
  for (std::size_t i = 0; i < resourceIndex; ++i) {
    const TPeSection& a = linked.Sections[i];
    const TPeSection& b = shipped.Sections[i];
    if (a.Name != b.Name || FullSectionName(linked, a) != FullSectionName(shipped, b) ||
        a.VirtualAddress != b.VirtualAddress || a.VirtualSize != b.VirtualSize || a.RawSize != b.RawSize ||
        a.RawPointer != b.RawPointer || a.Characteristics != b.Characteristics ||
        !std::equal(linked.Bytes.begin() + a.RawPointer, linked.Bytes.begin() + a.RawPointer + a.RawSize,
                    shipped.Bytes.begin() + b.RawPointer))
      return fail("section " + a.Name + " moved or changed");
  }
  const TPeSection& shippedResources = shipped.Sections[resourceIndex];
  // The shipped resources must start where the linked ones did, both in the section table and in
  // the data directory.
  if (shippedResources.VirtualAddress != resources->VirtualAddress ||
      shipped.Directory(kPeResourceDirectory).first != resources->VirtualAddress)
    return fail("the resources moved");

  // Relocations: the same entries wherever they are.
  const auto relocBytes = [](const TPeImage& image) -> std::optional<std::vector<std::uint8_t>> {
    // No relocation directory gives an empty byte list; one that does not fit in its section's raw
    // bytes gives none, which fails the comparison.
    const auto [rva, size] = image.Directory(kPeRelocDirectory);
    if (size == 0)
      return std::vector<std::uint8_t>();
    const TPeSection* s = image.SectionAt(rva);
    if (s == nullptr || rva - s->VirtualAddress + std::uint64_t{size} > s->RawSize)
      return std::nullopt;
    const auto first = image.Bytes.begin() + s->RawPointer + (rva - s->VirtualAddress);
    return std::vector<std::uint8_t>(first, first + size);
  };
  const auto linkedReloc = relocBytes(linked);
  const auto shippedReloc = relocBytes(shipped);
  if (!linkedReloc || !shippedReloc || *linkedReloc != *shippedReloc)
    return fail("the base relocations differ");

  TResourceDirectory before;
  TResourceDirectory after;
  if (!ReadResources(linked, before, error) || !ReadResources(shipped, after, error))
    return false;
  // True when every entry of `small` has an entry of the same key and kind in `big`, with equal
  // data and code page at the leaves; `big` may hold more.
  std::function<bool(const TResourceDirectory&, const TResourceDirectory&)> contains =
      [&contains](const TResourceDirectory& big, const TResourceDirectory& small) {
        for (const TResourceNode& node : small.Entries) {
          const auto match = std::find_if(big.Entries.begin(), big.Entries.end(),
                                          [&](const TResourceNode& n) { return SameKey(n.Key, node.Key); });
          if (match == big.Entries.end() || bool(match->Directory) != bool(node.Directory))
            return false;
          if (node.Directory ? !contains(*match->Directory, *node.Directory)
                             : match->Data != node.Data || match->CodePage != node.CodePage)
            return false;
        }
        return true;
      };
  // The shipped tree must contain the linked one, which allows the added entry while catching any
  // earlier resource that was lost or changed.
  if (!contains(after, before))
    return fail("an earlier resource is missing or changed");
  // The added resource itself is then found and compared byte for byte with `data`.
  const auto embedded = FindPeResource(shipped, type, name, error);
  if (!embedded || !std::equal(embedded->begin(), embedded->end(), data.begin(), data.end()))
    return fail("the new resource is missing or differs");
  return true;
}
