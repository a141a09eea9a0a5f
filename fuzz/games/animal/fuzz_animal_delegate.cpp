// Feeds frames built from the input to the birds-and-beasts delegate's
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
#include "games/animal/AnimalDelegate.h"

using namespace Animal;

namespace {

using qelfuzz::fail;

void checkState(AnimalDelegate& d)
{
    qelfuzz::checkWheelRecord(d, ANIMAL_LAST_KEY, ANIMAL_AREA_COUNT);
    const int type = d.getData()->getResultType();
    if (type < 0 || type >= ANIMAL_TYPE_TABLE_SIZE) {
        fail("result type");
    }
}

// Stands in for the scene: reads what the scene reads through the tables.
class CheckingScene : public qelfuzz::WheelCheckingScene<IAnimalSceneCallback, AnimalDelegate> {
public:
    void onRoundResult() override
    {
        const int type = delegate->getData()->getResultType();
        (void)animalTableEntry(AnimalResultPictures, type);
        (void)animalTableEntry(AnimalMultiplierPictures, type);
        for (int i = 0; i < animalRingPositionCount(type); ++i) {
            if (animalRingType(animalRingPosition(type, i)) != type) {
                fail("ring position");
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qelfuzz::initialize("animal delegate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qelfuzz::Input in(data, size);
    CheckingScene scene;
    AnimalDelegate delegate(&scene);
    scene.delegate = &delegate;
    qelfuzz::runWheelProgram(in, delegate, [&] { checkState(delegate); });
    return 0;
}
