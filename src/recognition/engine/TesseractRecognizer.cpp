// SPDX-License-Identifier: MIT
// The recognizer module: Tesseract and the image libraries it brings are loaded only when the
// first scan of the process runs. Everything here is hidden but the module's entry.
#include "recognition/OcrRecognizer.h"
#include "recognition/OcrText.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ltrresultiterator.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The smallest rectangle around both.
TOcrRect Joined(const TOcrRect &a, const TOcrRect &b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// The word at the iterator, in the page's pixels. A word glued to its setting's name by "="
// ("API_KEY=sk_live_x") becomes two, the name with the sign and the value, each with the box of
// its own characters, so what covers the value need not cover the name.
QList<TOcrResultWord> WordsOf(const tesseract::ResultIterator &at, const QString &text, const TOcrRect &box)
{
    const QList<TOcrResultWord> whole = {{text, float(box.Left), float(box.Top), float(box.Width()), float(box.Height())}};
    const qsizetype sign = text.indexOf(u'=');
    if (sign <= 0 || sign + 1 >= text.size())
        return whole;
    tesseract::LTRResultIterator symbols(at);
    QStringList characters;
    QList<TOcrRect> boxes;
    do {
        const std::unique_ptr<char[]> symbol(symbols.GetUTF8Text(tesseract::RIL_SYMBOL));
        TOcrRect symbolBox;
        if (!symbol || !symbols.BoundingBox(tesseract::RIL_SYMBOL, &symbolBox.Left, &symbolBox.Top, &symbolBox.Right, &symbolBox.Bottom))
            return whole;
        characters.append(QString::fromUtf8(symbol.get()));
        boxes.append(symbolBox);
    } while (!symbols.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && symbols.Next(tesseract::RIL_SYMBOL));
    if (characters.join(QString()) != text)
        return whole;
    const qsizetype split = characters.indexOf(QStringLiteral("=")) + 1;
    TOcrRect name, value;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        TOcrRect &part = i < split ? name : value;
        part = part.IsEmpty() ? boxes[i] : Joined(part, boxes[i]);
    }
    if (name.IsEmpty() || value.IsEmpty())
        return whole;
    const auto word = [](const QString &part, const TOcrRect &r) {
        return TOcrResultWord {part, float(r.Left), float(r.Top), float(r.Width()), float(r.Height())};
    };
    return {word(characters.mid(0, split).join(QString()), name), word(characters.mid(split).join(QString()), value)};
}

// A column of icons or a picture is sometimes read as a "word" many lines tall; it would tie the
// lines beside it into one. Words far taller than the page's text are dropped.
void DropTallWords(TOcrResult &result)
{
    std::vector<float> heights;
    for (const TOcrResultLine &line : std::as_const(result.Lines))
        for (const TOcrResultWord &word : line.Words)
            heights.push_back(word.Height);
    if (!heights.empty()) {
        std::nth_element(heights.begin(), heights.begin() + qsizetype(heights.size() / 2), heights.end());
        const float limit = 3.5f * heights[heights.size() / 2];
        for (TOcrResultLine &line : result.Lines) {
            const qsizetype before = line.Words.size();
            line.Words.removeIf([&](const TOcrResultWord &word) { return word.Height > limit; });
            if (line.Words.size() != before) {
                QStringList texts;
                for (const TOcrResultWord &word : std::as_const(line.Words))
                    texts.append(word.Text);
                line.Text = texts.join(u' ');
            }
        }
    }
    result.Lines.removeIf([](const TOcrResultLine &line) { return line.Words.isEmpty(); });
}

class TTesseractRecognizer final : public IOcrRecognizer
{
public:
    TTesseractRecognizer()
    {
        // The distribution's recognizer is built with OpenMP; with its threads on, every call is
        // several times slower on a busy machine. The program spreads pictures over threads of its
        // own instead, and this recognizer is made in the thread that uses it.
        omp_set_max_active_levels(0);
    }

    ~TTesseractRecognizer() override { FApi.End(); }

    QString Load(const QString &folder, const QString &languages) override
    {
        if (FLoaded && folder == FFolder && languages == FLanguages)
            return {};
        FApi.End();
        FLoaded = false;
        if (FApi.Init(folder.toLocal8Bit().constData(), languages.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0)
            return QStringLiteral("The text recognizer could not load its language data (%1).").arg(languages);
        // The recognizer's own messages (resolution guesses, empty pages) are of no use here.
        FApi.SetVariable("debug_file", "/dev/null");
        // Light text on dark ground is turned around before recognition; trying each line the
        // other way round as well would only double the work.
        FApi.SetVariable("tessedit_do_invert", "0");
        FFolder = folder;
        FLanguages = languages;
        FLoaded = true;
        return {};
    }

    std::optional<TOcrResult> Recognize(
        const TOcrPage &page, int top, int bottom, const std::function<bool()> &cancelled) override;

private:
    tesseract::TessBaseAPI FApi;
    QString FFolder;
    QString FLanguages;
    bool FLoaded = false;
};

std::optional<TOcrResult> TTesseractRecognizer::Recognize(
    const TOcrPage &page, int top, int bottom, const std::function<bool()> &cancelled)
{
    FApi.SetPageSegMode(tesseract::PSM_AUTO);
    FApi.SetImage(page.Pixels.data() + size_t(top) * size_t(page.Width), page.Width, bottom - top, 1, page.Width);
    FApi.SetSourceResolution(96 * page.Scale);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = [](void *what, int) { return (*static_cast<const std::function<bool()> *>(what))(); };
    monitor.cancel_this = const_cast<std::function<bool()> *>(&cancelled);
    if (FApi.Recognize(&monitor) != 0 || cancelled()) {
        FApi.Clear();
        return std::nullopt;
    }
    TOcrResult result;
    const std::unique_ptr<tesseract::ResultIterator> words(FApi.GetIterator());
    if (words && !words->Empty(tesseract::RIL_WORD)) {
        const float scale = float(page.Scale);
        do {
            if (words->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || result.Lines.isEmpty())
                result.Lines.append(TOcrResultLine());
            const std::unique_ptr<char[]> text(words->GetUTF8Text(tesseract::RIL_WORD));
            int left = 0, wordTop = 0, right = 0, wordBottom = 0;
            // Pictures and rules come back as "words" without text, often as tall as the page: they
            // would tie unrelated lines together.
            if (!text || QByteArray(text.get()).trimmed().isEmpty()
                || !words->BoundingBox(tesseract::RIL_WORD, &left, &wordTop, &right, &wordBottom))
                continue;
            TOcrResultLine &line = result.Lines.last();
            for (TOcrResultWord word : WordsOf(*words, QString::fromUtf8(text.get()), {left, wordTop, right, wordBottom})) {
                word.X /= scale;
                word.Y = (word.Y + float(top)) / scale;
                word.Width /= scale;
                word.Height /= scale;
                line.Words.append(word);
                if (!line.Text.isEmpty())
                    line.Text += u' ';
                line.Text += word.Text;
            }
        } while (words->Next(tesseract::RIL_WORD));
    }
    DropTallWords(result);
    FApi.Clear();
    return result;
}

IOcrRecognizer *MakeRecognizer()
{
    return new TTesseractRecognizer;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const TOcrModule *capturo_ocr_module()
{
    static const TOcrModule module = [] {
        // The image library under the recognizer reports odd boxes on standard error; they are
        // of no use to anyone reading a scan's output.
        setMsgSeverity(L_SEVERITY_NONE);
        return TOcrModule {OcrModuleVersion, &MakeRecognizer};
    }();
    return &module;
}
