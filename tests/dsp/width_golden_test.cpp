// Whole blocks checked bit for bit against golden outputs from an
// independent model of the processor (golden/width_oracle.py, plain Python
// doubles). The blend and the shared terms are products followed by sums, so
// these bits also change if the compiler fuses multiply-adds.

#include <cstdint>
#include <cstring>
#include <string>

#include "dsp/vector/width_kernels.h"
#include "dsp/width_processor.h"
#include "tests/hosts/console/check.h"

namespace {

constexpr int kFrames = 10;
constexpr double kLeft[kFrames] = {0.9, 0.9, 0.1, -0.73, 0.0, 1e-30, 0.25, -0.003, 0.61, 0.3};
constexpr double kRight[kFrames] = {0.5, -0.5, 0.1, 0.41, 0.0, -0.2, -0.97, -0.0, 0.61, 1e-4};
// The first two seeds drawn on a fresh thread.
constexpr uint32_t kSeedL = 4294967255u;
constexpr uint32_t kSeedR = 4294948829u;

template <class Bits>
struct GoldenBlock {
    float soar;
    float unWide;
    Bits out[kFrames][2];
    uint32_t endStateL;
    uint32_t endStateR;
};

constexpr GoldenBlock<uint32_t> kFloatBlocks[] = {
    {0.0f, 1.0f, {{0x3F8F164A, 0x3F0492FC}, {0x3F8F164A, 0xBF0492FD}, {0x3E199999, 0x3E19999A}, {0xBF6CC291, 0x3EE3C290}, {0x32BFAE59, 0x32D20B33}, {0x331AFBD1, 0xBE99999A}, {0x3E663AB8, 0xBFA704C8}, {0xBB9374BC, 0x33134BE6}, {0x3F370A3D, 0x3F370A3D}, {0x3EE66666, 0x391D4952}}, 0x08788203, 0xCCC4CE4C},
    {0.37f, 0.12f, {{0x3F415678, 0x3F01D98B}, {0x3F415679, 0xBF01D98C}, {0x3D7DF3B6, 0x3D7DF3B6}, {0xBF1A4FB5, 0x3ECF0AB9}, {0x321E74D2, 0x322DA2DC}, {0x32801EAD, 0xBDFDF3B7}, {0x3E92E215, 0xBF3BB850}, {0xBAF3CB3E, 0x327387BA}, {0x3F0D3FC0, 0x3F0D3FBF}, {0x3E3E76C8, 0x388205FF}}, 0x08788203, 0xCCC4CE4C},
    {1.0f, 0.8f, {{0x3F780040, 0x3EE5C311}, {0x3F780040, 0xBEE5C312}, {0x3DCCCCCD, 0x3DCCCCCD}, {0xBF48ED93, 0x3EBCDD30}, {0x327BFC76, 0x328DE84D}, {0xB7AE4C13, 0xBE851BFF}, {0x3E358583, 0xBF8E7F8A}, {0xBB7F6D75, 0xB624BE15}, {0x3F1C28F6, 0x3F1C28F5}, {0x3EC6D6B5, 0xBAC6557B}}, 0x08788203, 0xCCC4CE4C},
    {0.5f, 0.5f, {{0x3F666665, 0x3EFFFFFF}, {0x3F666666, 0xBF000001}, {0x3DCCCCCD, 0x3DCCCCCD}, {0xBF3AE148, 0x3ED1EB85}, {0x327F9321, 0x328C0778}, {0x32CEA517, 0xBE4CCCCD}, {0x3E7FFFFF, 0xBF7851EC}, {0xBB449BA5, 0x32C46533}, {0x3F1C28F6, 0x3F1C28F5}, {0x3E999999, 0x38D1B718}}, 0x08788203, 0xCCC4CE4C},
    {1.5f, 0.0f, {{0x3F5F4420, 0x3F2C10EE}, {0x3F5F4421, 0xBF2C10EF}, {0x3E3EB852, 0x3E3EB852}, {0xBF39A996, 0x3F10B3D2}, {0x3DB0A3D9, 0x3DB0A3DA}, {0x3DE20D95, 0xBE576D30}, {0x3EEB88AA, 0xBF51ED4B}, {0xBDB53330, 0x3DB220C5}, {0x3F323D70, 0x3F323D70}, {0x3E890E2F, 0x3DF11FC3}}, 0x08788203, 0xCCC4CE4C},
    {1.0f, -3.427051305770874f, {{0xB327B8B9, 0x3F95DD71}, {0xB327B8B8, 0xBF95DD72}, {0x3DCCCCCD, 0x3DCCCCCD}, {0xBC3F4D8E, 0x3F72C5EE}, {0x32974658, 0x3266E287}, {0x398EC6C7, 0x3F15CB98}, {0x3F99DDF1, 0x3F67C7BA}, {0x3C0F566B, 0x38082208}, {0x3F1C28F6, 0x3F1C28F5}, {0xBF5B4A8A, 0x3CADCE86}}, 0x08788203, 0xCCC4CE4C},
};

constexpr GoldenBlock<uint64_t> kDoubleBlocks[] = {
    {0.0f, 1.0f, {{0x3FF1E2C95F0F66A8, 0x3FE0925F8AEB9A1D}, {0x3FF1E2C95F0F66A8, 0xBFE0925F8AEB9A1D}, {0x3FC3333333333334, 0x3FC3333333333334}, {0xBFED9851FFFD710A, 0x3FDC78521475C35C}, {0x3E57F5CB23FD3929, 0x3E5A4166480550F0}, {0x3E635F7A07C8BDD5, 0xBFD3333333333334}, {0x3FCCC757163958C3, 0xBFF4E098F7420C60}, {0xBF726E978D4FDF3C, 0x3E62697CB1ED5B0C}, {0x3FE6E147AE147AE2, 0x3FE6E147AE147AE2}, {0x3FDCCCCCCCCCCCCC, 0x3F23A92A30553262}}, 0x08788203, 0xCCC4CE4C},
    {0.37f, 0.12f, {{0x3FE82ACF2B824C18, 0x3FE03B3179E8B27E}, {0x3FE82ACF2B824C18, 0xBFE03B3179E8B27E}, {0x3FAFBE76C6666667, 0x3FAFBE76C6666667}, {0xBFE349F68C00E289, 0x3FD9E1572F0C0282}, {0x3E43CE9A4545FF3A, 0x3E45B45B5F822D69}, {0x3E5003D58390DB95, 0xBFBFBE76C6666667}, {0x3FD25C42AB992694, 0xBFE77709FBE10E2B}, {0xBF5E7967C8B43958, 0x3E4E70F71D2305DD}, {0x3FE1A7F7F6672D23, 0x3FE1A7F7F6672D23}, {0x3FC7CED914CCCCCD, 0x3F1040BFE28240B8}}, 0x08788203, 0xCCC4CE4C},
    {1.0f, 0.8f, {{0x3FEF0008259CF1A0, 0x3FDCB86231A049A3}, {0x3FEF0008259CF1A0, 0xBFDCB86231A049A3}, {0x3FB999999999999A, 0x3FB999999999999A}, {0xBFE91DB247C83F67, 0x3FD79BA614AF3720}, {0x3E4F7F8EB6E59093, 0x3E51BD098C0C690A}, {0xBEF5C98281FB8873, 0xBFD0A37FC52E57BB}, {0x3FC6B0B0772E5284, 0xBFF1CFF1340482A2}, {0xBF6FEDAEADC0F163, 0xBEC497C2B8753A49}, {0x3FE3851EB851EB85, 0x3FE3851EB851EB85}, {0x3FD8DAD6A146AC52, 0xBF58CAAF7C4BE5EA}}, 0x08788203, 0xCCC4CE4C},
    {0.5f, 0.5f, {{0x3FECCCCCCCCCCCCD, 0x3FE0000000000000}, {0x3FECCCCCCCCCCCCD, 0xBFE0000000000000}, {0x3FB999999999999A, 0x3FB999999999999A}, {0xBFE75C28F5C28F5C, 0x3FDA3D70A3D70A3D}, {0x3E4FF2642FFC4C37, 0x3E5180EEDAAE35F5}, {0x3E59D4A2B50BA7C7, 0xBFC999999999999A}, {0x3FD0000000000000, 0xBFEF0A3D70A3D70A}, {0xBF689374BC6A7EFA, 0x3E588CA64291CEBB}, {0x3FE3851EB851EB85, 0x3FE3851EB851EB85}, {0x3FD3333333333333, 0x3F1A36E2EB1C432D}}, 0x08788203, 0xCCC4CE4C},
    {1.5f, 0.0f, {{0x3FEBE88432DBF4CA, 0x3FE5821DCC758E64}, {0x3FEBE88432DBF4CA, 0xBFE5821DCC758E64}, {0x3FC7D70A3D70A3D6, 0x3FC7D70A3D70A3D6}, {0xBFE735329F34BCA2, 0x3FE2167A4D493783}, {0x3FB6147B22B43335, 0x3FB6147B25C3ACBA}, {0x3FBC41B27DB6E46A, 0xBFCAEDA5F1D39C4D}, {0x3FDD71154304EDF2, 0xBFEA3DA959D4627E}, {0xBFB6A6661E09D27C, 0x3FB644187C317505}, {0x3FE647AE147AE148, 0x3FE647AE147AE148}, {0x3FD121C5F44B9597, 0x3FBE23F84725537E}}, 0x08788203, 0xCCC4CE4C},
    {1.0f, -3.427051305770874f, {{0xBE73D962B0000000, 0x3FF2BBAE38F36A1E}, {0xBE73D962B0000000, 0xBFF2BBAE38F36A1E}, {0x3FB999999999999C, 0x3FB999999999999C}, {0xBF87E9B6B3A2DF00, 0x3FEE58BDBC163992}, {0x3E52E8CB0F86A524, 0x3E4CDC50D7CC541C}, {0x3F31D8D8B29B2A12, 0x3FE2B9730BE8B663}, {0x3FF33BBE2E77D117, 0x3FECF8F71DF1A57E}, {0x3F81EACD4AD4EE37, 0x3F010440E65A60E2}, {0x3FE3851EB851EB86, 0x3FE3851EB851EB86}, {0xBFEB695115143048, 0x3F95B9D0A8060C52}}, 0x08788203, 0xCCC4CE4C},
};

// The block's output bits and end states, through processWidth.
template <class Sample, class Bits>
GoldenBlock<Bits> processBlock(const GoldenBlock<Bits>& golden) {
    static_assert(sizeof(Sample) == sizeof(Bits));
    Sample inL[kFrames], inR[kFrames], outL[kFrames], outR[kFrames];
    for (int i = 0; i < kFrames; ++i) {
        inL[i] = static_cast<Sample>(kLeft[i]);
        inR[i] = static_cast<Sample>(kRight[i]);
    }
    const Sample* inputs[] = {inL, inR};
    Sample* outputs[] = {outL, outR};
    GoldenBlock<Bits> got{golden.soar, golden.unWide, {}, kSeedL, kSeedR};
    dsp::processWidth(inputs, outputs, kFrames, golden.soar, golden.unWide, got.endStateL,
                      got.endStateR);
    for (int i = 0; i < kFrames; ++i) {
        std::memcpy(&got.out[i][0], &outL[i], sizeof(Bits));
        std::memcpy(&got.out[i][1], &outR[i], sizeof(Bits));
    }
    return got;
}

template <class Bits>
std::string checkName(const GoldenBlock<Bits>& block) {
    return "soar_" + std::to_string(block.soar) + "_unwide_" + std::to_string(block.unWide);
}

#if !QUELLANE_GOLDEN_FUSED

template <class Sample, class Bits>
void expectBlock(const GoldenBlock<Bits>& golden) {
    const GoldenBlock<Bits> got = processBlock<Sample>(golden);
    for (int i = 0; i < kFrames; ++i) {
        CHECK_EQ(got.out[i][0], golden.out[i][0]) << "left, frame " << i;
        CHECK_EQ(got.out[i][1], golden.out[i][1]) << "right, frame " << i;
    }
    CHECK_EQ(got.endStateL, golden.endStateL);
    CHECK_EQ(got.endStateR, golden.endStateR);
}

CHECK_EACH(FloatGolden, MatchesTheIndependentModel, kFloatBlocks, block) {
    expectBlock<float>(block);
}
CHECK_EACH(DoubleGolden, MatchesTheIndependentModel, kDoubleBlocks, block) {
    expectBlock<double>(block);
}

#else

// Built with multiply-adds fused, each path must give other bits than the
// model's somewhere: the golden blocks guard the exact-rounding flags. A
// crash fails these checks; only a run to the end with other bits passes.
// A fused result differs from the plain one in the last bits of a double,
// which rounding to float discards, so on the 32-bit path only the block
// whose blend cancels to a few parts in 10^8 of its terms (the last one)
// shows it, and only where the product of the shared term is the one fused,
// as GCC does in the x86 vector kernels. Where it fuses the other, as in the
// plain form and the NEON kernel, that product, of a float sample and a gain
// of few bits, is exact anyway, so the 32-bit path cannot show the fusion.
template <class Sample, class Bits, size_t kBlocks>
int samplesUnlikeTheModel(const GoldenBlock<Bits> (&blocks)[kBlocks]) {
    int unlike = 0;
    for (const GoldenBlock<Bits>& golden : blocks) {
        const GoldenBlock<Bits> got = processBlock<Sample>(golden);
        for (int i = 0; i < kFrames; ++i) {
            unlike += (got.out[i][0] != golden.out[i][0]) + (got.out[i][1] != golden.out[i][1]);
        }
    }
    return unlike;
}

CHECK_CASE(FusedGolden, FloatPathGivesOtherBits) {
    const dsp::WidthKernel kind = dsp::activeWidthKernel().kind;
    if (kind != dsp::WidthKernel::sse2 && kind != dsp::WidthKernel::avx2 &&
        kind != dsp::WidthKernel::avx512) {
        SKIP_CHECK() << "the " << dsp::activeWidthKernel().name
                     << " kernel fuses only the exact product of the sample and the dry gain";
    }
    CHECK_GE(samplesUnlikeTheModel<float>(kFloatBlocks), 1);
}
CHECK_CASE(FusedGolden, DoublePathGivesOtherBits) {
    CHECK_GE(samplesUnlikeTheModel<double>(kDoubleBlocks), 1);
}

#endif

}  // namespace
