// Laying out a 5,000-character Chinese notice on the notice board. Goal:
// well under one frame (16.7 ms) for the whole setText, text label included.
// For comparison, the same breaking done by measuring each growing line
// with a new label, byte by byte. Build without sanitizers for real figures.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "cocos2d.h"
#include "support/BenchView.h"
#include "widgets/NoticeWrap.h"
#include "widgets/UIGonggao.h"

USING_NS_CC;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";
const float kFontSize = 22.0f;
const float kMaxWidth = 600.0f;

// 5,000 characters: paragraphs of Chinese with punctuation, digits and line feeds.
const std::string& longNotice()
{
    static std::string text;
    if (text.empty()) {
        const std::string paragraph
            = "尊敬的玩家：为了给您带来更好的游戏体验，服务器将于今晚23:00至次日凌晨01:00进行例行维护，"
              "维护期间将无法登录游戏，请您提前做好安排。维护完成后将为所有在线玩家发放补偿金币，敬请留意大厅公告。\n";
        int characters = 0;
        while (characters < 5000) {
            for (size_t i = 0; i < paragraph.size() && characters < 5000;) {
                const size_t n = utf8CharLength(paragraph, i);
                text.append(paragraph, i, n);
                i += n;
                ++characters;
            }
        }
    }
    return text;
}

// The board's way: each character measured once from the font cache's advances.
void BM_NoticeWrapCachedAdvances(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    const std::string& text = longNotice();
    for (auto _ : state) {
        std::unordered_map<std::string, float> widths;
        auto widthOf = [&widths](const std::string& ch) {
            auto it = widths.find(ch);
            if (it == widths.end()) {
                it = widths.emplace(ch, Label::measureText(ch, kFont, kFontSize)).first;
            }
            return it->second;
        };
        benchmark::DoNotOptimize(wrapNoticeText(text, kMaxWidth, widthOf));
    }
}
BENCHMARK(BM_NoticeWrapCachedAdvances)->Unit(benchmark::kMillisecond);

// The whole board: breaking, the text label and the scroll container.
void BM_NoticeBoardSetText(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    Node* parent = Node::create();
    parent->retain();
    UIGonggao* board = UIGonggao::show("", parent);
    if (!board || !board->getScrollView()) {
        state.SkipWithError("UIGonggao.csb not found: build the resources (qel_resources) first");
        parent->release();
        return;
    }
    const std::string& text = longNotice();
    for (auto _ : state) {
        board->setText(text);
        state.PauseTiming();
        board->setText("");
        state.ResumeTiming();
    }
    parent->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_NoticeBoardSetText)->Unit(benchmark::kMillisecond);

// The board's first frame after a notice: the text's picture drawn once.
void BM_NoticeBoardPicture(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    Node* parent = Node::create();
    parent->retain();
    UIGonggao* board = UIGonggao::show(longNotice(), parent);
    auto* text = board ? dynamic_cast<ui::Text*>(board->getScrollView()->getChildByName("Text_context")) : nullptr;
    if (!text) {
        state.SkipWithError("UIGonggao.csb not found: build the resources (qel_resources) first");
        parent->release();
        return;
    }
    Label* label = text->getLabelRenderer();
    const std::string shown = label->getString();
    for (auto _ : state) {
        state.PauseTiming();
        label->setString("");
        label->setString(shown);
        state.ResumeTiming();
        benchmark::DoNotOptimize(label->getTexture());
    }
    parent->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_NoticeBoardPicture)->Unit(benchmark::kMillisecond);

// A label per byte from the 40th byte of each line, measuring the whole line.
void BM_NoticeWrapLabelPerByte(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    const std::string& text = longNotice();
    for (auto _ : state) {
        std::string result, line;
        size_t count = 0;
        for (char c : text) {
            if (c == '\n') {
                result += line + "\n";
                line.clear();
                count = 0;
                continue;
            }
            line += c;
            if (++count < 40) {
                continue;
            }
            Label* label = Label::createWithTTF(line, kFont, kFontSize);
            if (label->getContentSize().width > kMaxWidth) {
                result += line + "\n";
                line.clear();
                count = 0;
            }
        }
        result += line;
        benchmark::DoNotOptimize(result);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}
BENCHMARK(BM_NoticeWrapLabelPerByte)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
