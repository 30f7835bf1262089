// The export frame: the export list, the shared library's dynamic symbols and
// the version record.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/shapes.h"
#include "vrqcc.h"

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> exportList() {
    std::vector<std::string> names;
    std::istringstream in(readFile(VRQCC_EXPORT_LIST));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// The functions the public header declares: the ones the library defines.
std::set<std::string> declaredNames() {
    // Each declaration reads "VRQCC_API <type> <name>(": the name is the
    // identifier just before the first parenthesis after the macro.
    const std::string header = readFile(VRQCC_PUBLIC_HEADER);
    std::set<std::string> names;
    const std::string macro = "VRQCC_API ";
    for (size_t at = header.find(macro); at != std::string::npos; at = header.find(macro, at + 1)) {
        if (at > 0 && header[at - 1] != '\n') continue;  // declarations start their line
        size_t end = header.find('(', at);
        while (end > at && header[end - 1] == ' ') --end;
        size_t begin = end;
        while (begin > at && (std::isalnum(static_cast<unsigned char>(header[begin - 1])) || header[begin - 1] == '_'))
            --begin;
        names.insert(header.substr(begin, end - begin));
    }
    return names;
}

// Defined global symbols in the shared library's dynamic symbol table.
std::set<std::string> dynamicSymbols(const char* path) {
    const std::string f = readFile(path);
    const auto* eh = reinterpret_cast<const ElfW(Ehdr)*>(f.data());
    const auto* sh = reinterpret_cast<const ElfW(Shdr)*>(f.data() + eh->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < eh->e_shnum; ++i) {
        if (sh[i].sh_type != SHT_DYNSYM) continue;
        const char* strtab = f.data() + sh[sh[i].sh_link].sh_offset;
        const auto* sym = reinterpret_cast<const ElfW(Sym)*>(f.data() + sh[i].sh_offset);
        const size_t count = sh[i].sh_size / sizeof(ElfW(Sym));
        for (size_t k = 1; k < count; ++k) {
            const int bind = sym[k].st_info >> 4;  // the binding, in ELF32 and ELF64 alike
            if (sym[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
            names.insert(strtab + sym[k].st_name);
        }
    }
    return names;
}

TEST(ExportList, HoldsEveryNameOnceInByteOrder) {
    const auto names = exportList();
    ASSERT_EQ(names.size(), 445u);
    EXPECT_EQ(names.front(), "vrqccGetLibVersion");
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1], names[i]) << "ordinal " << i + 1;  // std::string compares bytes
}

TEST(ExportList, DeclaresOnlyListedNames) {
    const auto list = exportList();
    const std::set<std::string> listed(list.begin(), list.end());
    const auto declared = declaredNames();
    EXPECT_GE(declared.size(), 6u);
    for (const auto& n : declared) EXPECT_TRUE(listed.count(n)) << n << " is declared but not in the export list";
}

// The call-shape table that the refusal runner, the sweeps, the fuzz target
// and the thread test read holds every declared image function, once.
TEST(ExportList, EveryDeclaredImageFunctionHasACallShape) {
    std::set<std::string> shaped;
    for (const auto& s : vrqcc::test::exportShapes()) EXPECT_TRUE(shaped.insert(s.name).second) << s.name << " twice";
    for (const auto& n : declaredNames()) {
        if (n == "vrqccGetLibVersion") continue;
        EXPECT_TRUE(shaped.count(n)) << n << " has no call shape";
    }
    for (const auto& n : shaped) EXPECT_TRUE(declaredNames().count(n)) << n << " is not declared";
}

TEST(SharedLibrary, ExportsExactlyTheDeclaredNames) {
    const auto exported = dynamicSymbols(VRQCC_SHARED_LIBRARY);
    const auto declared = declaredNames();
    for (const auto& n : exported) EXPECT_TRUE(declared.count(n)) << "exported but not declared: " << n;
    for (const auto& n : declared) EXPECT_TRUE(exported.count(n)) << "declared but not exported: " << n;
}

TEST(SharedLibrary, EveryDeclaredNameResolves) {
    void* lib = dlopen(VRQCC_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const auto& n : declaredNames()) {
        void* p = dlsym(lib, n.c_str());
        ASSERT_NE(p, nullptr) << n;
        Dl_info info{};
        ASSERT_NE(dladdr(p, &info), 0) << n;
        EXPECT_STREQ(info.dli_sname, n.c_str());
    }
    // The record reached through the shared library reads the same.
    using GetVersion = const LibraryVersionInfo* (*)();
    auto get = reinterpret_cast<GetVersion>(dlsym(lib, "vrqccGetLibVersion"));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(), get());
    EXPECT_STREQ(get()->versionText, "2021.12.0 (r0x9b172c15)");
    dlclose(lib);
}

TEST(Version, RecordReadsAsDocumented) {
    const LibraryVersionInfo* v = vrqccGetLibVersion();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v, vrqccGetLibVersion());
    EXPECT_EQ(v->majorVersion, 2021);
    EXPECT_EQ(v->minorVersion, 12);
    EXPECT_EQ(v->patchVersion, 0);
    EXPECT_EQ(v->buildRevision, 0x9b172c15u);
    const char code[4] = {'q', '4', 0, 0};
    EXPECT_EQ(0, std::memcmp(v->cpuTargetCode, code, 4));
    EXPECT_STREQ(v->libraryName, "vrqCC SSE4.2 (q4)");
    EXPECT_STREQ(v->versionText, "2021.12.0 (r0x9b172c15)");
    EXPECT_STREQ(v->buildDateText, "Apr 25 2024");
}

}  // namespace
