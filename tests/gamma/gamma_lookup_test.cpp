// Gamma correction of 8u and 16u images: the four tables against their rule
// and their telling values, every export against the tables in guarded
// images, and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "entry/gamma_tables.h"
#include "support/refusal.h"
#include "support/shapes.h"
#include "support/sweep.h"
#include "vrqcc.h"

namespace {

using namespace vrqcc::test;
using vrqcc::GammaFwdTable16u;
using vrqcc::GammaFwdTable8u;
using vrqcc::GammaInvTable16u;
using vrqcc::GammaInvTable8u;

// The rule of every entry, at run time: M c(i / M) in double precision,
// rounded to single precision, then to the nearest integer (ties to even,
// the default rounding mode).
double curveValue(int i, int m, bool forward) {
    const double x = static_cast<double>(i) / m;
    if (forward) return m * (x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099);
    return m * (x < 0.0812 ? x / 4.5 : std::pow((x + 0.099) / 1.099, 1.0 / 0.45));
}
int ruleEntry(int i, int m, bool forward) {
    return static_cast<int>(std::nearbyint(static_cast<float>(curveValue(i, m, forward))));
}

template <class Table>
void expectRule(const char* name, const Table& t, bool forward) {
    const int m = static_cast<int>(t.size()) - 1;
    int mismatches = 0;
    for (int i = 0; i <= m; ++i)
        if (t[static_cast<size_t>(i)] != ruleEntry(i, m, forward) && mismatches++ == 0)
            ADD_FAILURE() << name << "[" << i << "] is " << +t[static_cast<size_t>(i)] << ", the rule gives "
                          << ruleEntry(i, m, forward);
    EXPECT_EQ(mismatches, 0) << name;
}

TEST(GammaTables, EveryEntryFollowsTheRule) {
    expectRule("GammaFwdTable8u", GammaFwdTable8u, true);
    expectRule("GammaInvTable8u", GammaInvTable8u, false);
    expectRule("GammaFwdTable16u", GammaFwdTable16u, true);
    expectRule("GammaInvTable16u", GammaInvTable16u, false);
}

// Rounding the curve straight to an integer, without the single-precision
// step, would change 198 and 54 entries of the 16-bit tables.
TEST(GammaTables, TheSinglePrecisionStepDecidesNearHalves) {
    const auto changed = [](const std::array<uint16_t, 65536>& t, bool forward) {
        int n = 0;
        for (int i = 0; i < 65536; ++i)
            if (std::nearbyint(curveValue(i, 65535, forward)) != t[static_cast<size_t>(i)]) ++n;
        return n;
    };
    EXPECT_EQ(changed(GammaFwdTable16u, true), 198);
    EXPECT_EQ(changed(GammaInvTable16u, false), 54);
}

TEST(GammaTables, TellingValues) {
    struct Fact {
        const char* table;
        int index, value;
    };
    const auto at = [](const std::string& name, int i) -> int {
        const size_t k = static_cast<size_t>(i);
        if (name == "Fwd8") return GammaFwdTable8u[k];
        if (name == "Inv8") return GammaInvTable8u[k];
        if (name == "Fwd16") return GammaFwdTable16u[k];
        return GammaInvTable16u[k];
    };
    std::vector<Fact> facts;
    const auto run = [&](const char* t, int first, std::vector<int> values) {
        for (size_t k = 0; k < values.size(); ++k) facts.push_back({t, first + static_cast<int>(k), values[k]});
    };
    // The ties 4.5 (entry 1) and 13.5 (entry 3) go to the even neighbour.
    run("Fwd8", 0, {0, 4, 9, 14, 18, 23, 27, 30, 34, 37, 40});
    run("Fwd8", 128, {180});
    run("Fwd8", 251, {253, 254, 254, 255, 255});
    run("Inv8", 0, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3});
    run("Inv8", 128, {67});
    run("Inv8", 251, {247, 249, 251, 253, 255});
    run("Fwd16", 0, {0, 4, 9, 14, 18, 22, 27, 32, 36, 40});
    run("Fwd16", 41, {184});
    run("Fwd16", 139, {626});
    run("Fwd16", 1178, {5301, 5306, 5326, 5331, 5335});
    run("Fwd16", 32768, {46236});
    run("Fwd16", 65531, {65533, 65534, 65534, 65535, 65535});
    run("Inv16", 0, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2});
    // The inverse steps down at its switch to the power segment.
    run("Inv16", 5320, {1182, 1182, 1179, 1179});
    run("Inv16", 32768, {17013});
    run("Inv16", 65531, {65527, 65529, 65531, 65533, 65535});
    for (const Fact& f : facts) EXPECT_EQ(at(f.table, f.index), f.value) << f.table << "[" << f.index << "]";
}

// Forward then inverse gives back 195 of the 256 byte values, 0 and 255
// among them.
TEST(GammaTables, ByteRoundTrip) {
    int back = 0;
    for (int i = 0; i < 256; ++i) back += GammaInvTable8u[GammaFwdTable8u[static_cast<size_t>(i)]] == i;
    EXPECT_EQ(back, 195);
    EXPECT_EQ(GammaInvTable8u[GammaFwdTable8u[0]], 0);
    EXPECT_EQ(GammaInvTable8u[GammaFwdTable8u[255]], 255);
}

// A few samples through the exports themselves: a 1x1 image of each packed
// form and a one-pixel image of planes.
TEST(GammaLookupExports, TellingSamples) {
    uint8_t c3[3] = {1, 5, 255}, out3[3] = {};
    ASSERT_EQ(vrqiGammaFwd_8u_C3R(c3, 3, out3, 3, {1, 1}), Success);
    EXPECT_EQ(out3[0], 4);
    EXPECT_EQ(out3[1], 23);
    EXPECT_EQ(out3[2], 255);
    uint16_t s16[4] = {5321, 5322, 65535, 0xBEEF};
    ASSERT_EQ(vrqiGammaInv_16u_AC4IR(s16, 8, {1, 1}), Success);
    EXPECT_EQ(s16[0], 1182);
    EXPECT_EQ(s16[1], 1179);
    EXPECT_EQ(s16[2], 65535);
    EXPECT_EQ(s16[3], 0xBEEF) << "the alpha sample is not written";
    uint16_t a = 1, b = 9, c = 139;
    uint16_t* planes[3] = {&a, &b, &c};
    ASSERT_EQ(vrqiGammaFwd_16u_IP3R(planes, 2, {1, 1}), Success);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 40);
    EXPECT_EQ(c, 626);
}

// Every export, its layout and its table.
struct Export {
    const char* name;
    int sampleBytes;
    bool forward;
    enum Layout { C3, AC4, P3 } layout;
};
void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

std::vector<Export> exports() {
    std::vector<Export> v;
    for (int bytes : {1, 2})
        for (bool fwd : {true, false}) {
            const std::string base = std::string("vrqiGamma") + (fwd ? "Fwd" : "Inv") + (bytes == 1 ? "_8u_" : "_16u_");
            for (const char* form : {"C3R", "C3IR", "AC4R", "AC4IR", "P3R", "IP3R"}) {
                static std::vector<std::string> names;  // the names outlive the parameters
                names.push_back(base + form);
                const std::string f = form;
                const Export::Layout l = f.rfind("C3", 0) == 0 ? Export::C3
                                         : f.find("AC4") == 0  ? Export::AC4
                                                               : Export::P3;
                v.push_back({nullptr, bytes, fwd, l});
                v.back().name = names.back().c_str();
            }
        }
    return v;
}

int lookup(const Export& e, int s) {
    if (e.sampleBytes == 1) return (e.forward ? GammaFwdTable8u : GammaInvTable8u)[static_cast<size_t>(s)];
    return (e.forward ? GammaFwdTable16u : GammaInvTable16u)[static_cast<size_t>(s)];
}

// Every converted sample through the table; an AC4 destination's fourth
// sample keeps what it held. In-place forms have no source planes: the
// destination as it was is the image.
void reference(const Export& e, const PlaneBytes& src, PlaneBytes& dst) {
    const PlaneBytes& in = src.empty() ? PlaneBytes(dst) : src;
    const int per = e.layout == Export::AC4 ? 4 : 1;
    for (size_t p = 0; p < dst.size(); ++p) {
        const size_t n = dst[p].size() / static_cast<size_t>(e.sampleBytes);
        for (size_t i = 0; i < n; ++i) {
            if (per == 4 && i % 4 == 3) continue;
            int s = 0;
            std::memcpy(&s, &in[p][i * static_cast<size_t>(e.sampleBytes)], static_cast<size_t>(e.sampleBytes));
            const int v = lookup(e, s);
            std::memcpy(&dst[p][i * static_cast<size_t>(e.sampleBytes)], &v, static_cast<size_t>(e.sampleBytes));
        }
    }
}

class GammaLookupSweep : public ::testing::TestWithParam<Export> {};

// Widths across every level's step, heights 1 to 9, the positive step kinds
// (a step below 1 is refused), in place and out of place.
TEST_P(GammaLookupSweep, MatchesTheTablesInGuardedImages) {
    const Export e = GetParam();
    sweepConversion(
        conversionOf(shapeOf(e.name), [e](const PlaneBytes& s, PlaneBytes& d, int, int) { reference(e, s, d); }),
        standardWidths(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, positiveStepKinds());
}

TEST_P(GammaLookupSweep, RefusesBadArgumentsBeforeWriting) { checkRefusals(shapeOf(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Exports, GammaLookupSweep, ::testing::ValuesIn(exports()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
