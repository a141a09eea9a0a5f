#include "PokerTestClient.h"

#include <cstdio>
#include <cstdlib>

using qelserver::Fields;
using qelserver::Frame;
using qelserver::splitText;

namespace qelservertest {

std::string amountText(double value)
{
    char text[64];
    snprintf(text, sizeof(text), "%0.2f", value);
    return text;
}

std::string callOrCheck(const Frame& turn)
{
    return amountText(turn.fields.size() > 2 ? atof(turn.fields[2].c_str()) : 0.0);
}

std::vector<Frame> PokerTestClient::onFrame(const Frame& frame)
{
    frames.push_back(frame);
    std::vector<Frame> answers;
    const auto field = [&frame](std::size_t i) { return i < frame.fields.size() ? frame.fields[i] : std::string(); };
    switch (frame.command) {
    case 10: seat = atoi(field(2).c_str()); break;
    case 16:
        if (atoi(field(1).c_str()) == seat) {
            const std::string amount = decide ? decide(*this, frame) : callOrCheck(frame);
            if (!amount.empty())
                answers.push_back(Frame{16, {amount}});
        }
        break;
    case 31:
        if (showhand && swap) {
            const std::string choice = swap(*this);
            if (!choice.empty())
                answers.push_back(Frame{32, {choice}});
        }
        break;
    default: break;
    }
    if (frame.command == (showhand ? 60 : 25)) {
        ++results;
        lastResult = frame;
        if (continueAfterResult)
            answers.push_back(Frame{showhand ? 101 : 26, {}});
    }
    return answers;
}

int PokerTestClient::count(int command) const
{
    int n = 0;
    for (const Frame& f : frames)
        if (f.command == command)
            ++n;
    return n;
}

std::vector<int> PokerTestClient::commands() const
{
    std::vector<int> out;
    for (const Frame& f : frames)
        out.push_back(f.command);
    return out;
}

const Frame* PokerTestClient::last(int command) const
{
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->command == command)
            return &*it;
    return nullptr;
}

bool PokerTestClient::lastNet(double* net) const
{
    if (lastResult.fields.empty())
        return false;
    for (const std::string& row : splitText(lastResult.fields[0], ';')) {
        Fields r = splitText(row, '#');
        if (r.size() >= 3 && atoi(r[0].c_str()) == seat) {
            *net = atof(r[2].c_str());
            return true;
        }
    }
    return false;
}

} // namespace qelservertest
