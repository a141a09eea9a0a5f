// Feeds frames built from the input to the car-wheel delegate's
// onMessage, mixed with the table's betting rules, the bet list and the
// connection events, and checks that whatever the server sends the record
// stays within its bounds and the scene is handed only values its tables know.
//
// The input is a program: each step takes an opcode byte, then the bytes the
// step needs. Frame fields are small integers, reals (huge, negative, inf,
// nan), texts and ','-lists, so that frames look like the server's often
// enough to reach the code behind the checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/WheelDelegateFuzz.h"
#include "games/benz/BenzDelegate.h"

using namespace Benz;

namespace {

using qelfuzz::fail;

void checkState(BenzDelegate& d)
{
    qelfuzz::checkWheelRecord(d, BENZ_AREA_COUNT, BENZ_AREA_COUNT);
    const int type = d.getData()->getResultType();
    if (type < 0 || type > BENZ_BIG_4) {
        fail("result type");
    }
}

// Stands in for the scene: reads what the scene reads through the tables.
class CheckingScene : public qelfuzz::WheelCheckingScene<IBenzSceneCallback, BenzDelegate> {
public:
    void onRoundResult() override
    {
        const int type = delegate->getData()->getResultType();
        if (type < BENZ_SMALL_1 || type > BENZ_BIG_4) {
            fail("result type handed to the scene");
        }
        for (int k = 0; k < 4; ++k) {
            if (benzTrackType(benzTrackPosition(type, k)) != type) {
                fail("track position");
            }
        }
        (void)benzTableEntry(BenzResultLogos, type);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("benz delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qelfuzz::Input in(data, size);
    CheckingScene scene;
    BenzDelegate delegate(&scene);
    scene.delegate = &delegate;
    qelfuzz::runWheelProgram(in, delegate, [&] { checkState(delegate); });
    return 0;
}
