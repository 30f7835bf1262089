/*
 * Saves, adjusts and restores the x87 and SSE control state around a computation. The enter call
 * returns a record of the old state and of what it changed; the leave call needs that same record,
 * on the same thread, to undo only those changes.
 */
#include "gamma/pow_environment.h"

#include "entry/fpcontrol.h"

namespace vrqcc::gamma {

namespace {

uint16_t readX87Control() {
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}
void loadX87Control(uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw) : "memory"); }
void clearX87Exceptions() { __asm__ volatile("fnclex" : : : "memory"); }
uint32_t readSseControl() { return __builtin_ia32_stmxcsr(); }

}  // namespace

__attribute__((noinline)) PowFloatEnvironment enterPowEnvironment() {
    PowFloatEnvironment e;
    e.x87Control = readX87Control();
    if ((e.x87Control & kX87ExceptionMasks) != kX87ExceptionMasks) {
        clearX87Exceptions();
        loadX87Control(static_cast<uint16_t>(e.x87Control | kX87ExceptionMasks));
        e.x87Changed = true;
    }
    e.sseControl = readSseControl();
    if ((e.sseControl & kSseControlBits) != kSseRequired) {
        // The two parts share no bits, so the sum acts as an or: 0x9FE0 keeps 0x20 and loads
        // 0x1FA0.
        RestoreSseControl((e.sseControl & kSseKeptBits) + kSseRequired);
        e.sseChanged = true;
    }
    return e;
}

__attribute__((noinline)) void leavePowEnvironment(const PowFloatEnvironment& saved) {
    // Clearing must come before the reload: a pending flag that the restored word unmasks would
    // fire at the next waiting x87 instruction.
    clearX87Exceptions();
    if (saved.x87Changed) loadX87Control(saved.x87Control);
    if (saved.sseChanged) {
        RestoreSseControl(saved.sseControl);
    } else {
        const uint32_t now = readSseControl();
        if (now & kSseFaultFlags) RestoreSseControl(now & ~kSseFaultFlags);
    }
}

}  // namespace vrqcc::gamma
