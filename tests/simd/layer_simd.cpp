// The kernel layer's test cases, built once per processor level like every
// *_simd.cpp: each entry point runs one operation on every vector width the
// level has.
#include "simd/layer.h"

#include "simd/layer_cases.h"

namespace vrqcc::VRQCC_LEVEL_NS::layertest {

using test::Constructed;
using test::LayerCase;
using test::MemoryOp;

namespace {

// The three operands sit kOperandBytes apart whatever B is, so a narrower width works on the
// leading 16 * B bytes of each and one operand buffer serves every width.
template <int B>
bool runAt(LayerCase which, const uint8_t* operands, uint8_t* out) {
    using V = Vi<B>;
    const V a = load<V>(operands), b = load<V>(operands + test::kOperandBytes),
            c = load<V>(operands + 2 * test::kOperandBytes);
    const Vf<B> fa = asFloat(a), fb = asFloat(b), fc = asFloat(c);
    switch (which) {
// Each list entry becomes one case whose layer expression is evaluated with a, b, c, fa, fb and fc
// in scope, so those names must match the ones the list uses. The sse argument is dropped here;
// the test expands the same list with it to get the expected bytes.
#define VRQCC_LAYER_CASE_RUN(name, layer, sse) \
    case LayerCase::name: store(out, layer); return true;
        VRQCC_LAYER_CASES(VRQCC_LAYER_CASE_RUN)
#undef VRQCC_LAYER_CASE_RUN
    }
    return false;
}

template <int B>
bool loadAt(MemoryOp op, const void* p, ptrdiff_t stride, uint8_t* out) {
    using V = Vi<B>;
    switch (op) {
    case MemoryOp::Blocks: store(out, loadBlocks<V>(p, stride)); return true;
    case MemoryOp::Blocks64: store(out, loadBlocks64<V>(p, stride)); return true;
    case MemoryOp::Blocks32: store(out, loadBlocks32<V>(p, stride)); return true;
    // These operations have no load here, so they fall out to the false that tells the caller
    // nothing ran and out was not written.
    case MemoryOp::BlocksHigh64:
    case MemoryOp::Blocks16:
    case MemoryOp::Masked: break;
    }
    return false;
}

template <int B>
bool storeAt(MemoryOp op, void* p, ptrdiff_t stride, const uint8_t* in, [[maybe_unused]] uint16_t mask) {
    const Vi<B> v = load<Vi<B>>(in);
    switch (op) {
    case MemoryOp::Blocks: storeBlocks(p, stride, v); return true;
    case MemoryOp::Blocks64: storeBlocks64(p, stride, v); return true;
    case MemoryOp::BlocksHigh64: storeBlocksHigh64(p, stride, v); return true;
    case MemoryOp::Blocks32: storeBlocks32(p, stride, v); return true;
    case MemoryOp::Blocks16: storeBlocks16(p, stride, v); return true;
    // Below level 3 a masked store reports false and leaves memory alone; mask is then unread,
    // hence its maybe_unused.
    case MemoryOp::Masked:
#if VRQCC_LEVEL >= 3
        storeBlocksMasked(p, stride, v, mask);
        return true;
#else
        break;
#endif
    }
    return false;
}

template <int B>
bool constructAt(int32_t value, float f, const Block16* blocks16, uint8_t* out) {
    using V = Vi<B>;
    // Slots are kOperandBytes apart at every width, so the reader finds a result by its
    // Constructed value alone; a narrow vector leaves the tail of its slot untouched.
    const auto slot = [&](Constructed c) { return out + static_cast<int>(c) * test::kOperandBytes; };
    store(slot(Constructed::Zero), zero<V>());
    store(slot(Constructed::Set8), set8<V>(value));
    store(slot(Constructed::Set16), set16<V>(value));
    store(slot(Constructed::Set32), set32<V>(value));
    store(slot(Constructed::Setf), setf<Vf<B>>(f));
    store(slot(Constructed::Broadcast), broadcast<V>(blocks16[0]));
    store(slot(Constructed::PerBlock), perBlock<V>(blocks16));
    return true;
}

// n must be a multiple of 4 * B, since whole vectors are read and written: with B = 4 and n = 20,
// the second step would touch floats 16 to 31.
template <int B>
bool reciprocalAt(const float* in, float* out, int n) {
    for (int i = 0; i < n; i += 4 * B) store(out + i, rcp32f(load<Vf<B>>(in + i)));
    return true;
}

// f<B>() for the widths of this level, false for any other.
template <class F>
bool byWidth(int blocks, F&& f) {
    switch (blocks) {
    // B cannot be deduced from an empty argument list, so it is passed explicitly, and the
    // template keyword is needed because F is a dependent type.
    case 1: return f.template operator()<1>();
#if VRQCC_LEVEL >= 2
    case 2: return f.template operator()<2>();
#endif
#if VRQCC_LEVEL >= 3
    case 4: return f.template operator()<4>();
#endif
    default: return false;
    }
}

}  // namespace

int level() { return VRQCC_LEVEL; }

bool runCase(LayerCase which, int blocks, const uint8_t* operands, uint8_t* out) {
    return byWidth(blocks, [&]<int B>() { return runAt<B>(which, operands, out); });
}

bool loadCase(MemoryOp op, int blocks, const void* p, ptrdiff_t stride, uint8_t* out) {
    return byWidth(blocks, [&]<int B>() { return loadAt<B>(op, p, stride, out); });
}

bool storeCase(MemoryOp op, int blocks, void* p, ptrdiff_t stride, const uint8_t* in, uint16_t mask) {
    return byWidth(blocks, [&]<int B>() { return storeAt<B>(op, p, stride, in, mask); });
}

bool store4Case(int blocks, void* p, const uint8_t* in) {
    return byWidth(blocks, [&]<int B>() {
        using V = Vi<B>;
        // The inputs are 64 bytes apart even when the vectors are 16 or 32 bytes wide.
        storeBlocks4(p, load<V>(in), load<V>(in + 64), load<V>(in + 128), load<V>(in + 192));
        return true;
    });
}

bool constructCase(int blocks, int32_t value, float f, const std::array<int8_t, 16>* blocks16, uint8_t* out) {
    return byWidth(blocks, [&]<int B>() { return constructAt<B>(value, f, blocks16, out); });
}

bool reciprocal(int blocks, const float* in, float* out, int n) {
    return byWidth(blocks, [&]<int B>() { return reciprocalAt<B>(in, out, n); });
}

// Both arguments and the level show in the result: tagged<1, 2> at level 3 gives 100 + 20 + 3 =
// 123.
template <int A, int B>
int tagged() {
    return A * 100 + B * 10 + VRQCC_LEVEL;
}
// The body is in this source file, so callers elsewhere link against this explicit instantiation;
// other arguments need their own.
template int tagged<1, 2>();

}  // namespace vrqcc::VRQCC_LEVEL_NS::layertest
