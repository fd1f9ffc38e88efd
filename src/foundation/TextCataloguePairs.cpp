// SPDX-License-Identifier: MIT
#include "foundation/TextCataloguePairs.h"

#include <array>

namespace {

// The size must equal the number of pairs: one more initializer than the bound fails to compile,
// so adding a pair means raising 36. The English text is the key TranslateText looks up, so it
// must match the wording shown, mnemonic "&" included, exactly as raised after trimming. The
// second field is only the key handed to the translator, which TranslateCatalogueEntry prefixes
// with "Capturo.". Changing the English alone moves the lookup while the translation stays under
// the old key. The last English text is two adjacent literals that the compiler joins into one
// string.
constexpr std::array<TTextCataloguePair, 36> Pairs = {{
    // Shared by all of the maker's programs: the message dialog.
    {"&Yes", "ui-yes-7d4f1a3c"},
    {"&No", "ui-no-2d7e5298"},
    {"OK", "ui-ok"},
    {"Cancel", "ui-cancel"},
    {"&Abort", "ui-abort-037cb474"},
    {"&Retry", "ui-retry-64c2e536"},
    {"&Ignore", "ui-ignore-af08723a"},
    {"&All", "ui-all-582a7282"},
    {"N&o to All", "ui-n-o-to-all"},
    {"Yes to &All", "ui-yes-to-all-d80a6bd3"},
    {"&Help", "ui-help-5a3cadef"},
    {"&Close", "ui-close-6c220fb6"},
    {"Warning", "ui-warning"},
    {"Error", "ui-error"},
    {"Information", "ui-information"},
    {"Confirm", "ui-confirm"},
    // Capturo's own errors.
    {"Cannot detect colors of an empty screenshot.",
        "ui-cannot-detect-colors-of-an-empty-screenshot"},
    {"Cannot open an empty image.", "ui-cannot-open-an-empty-image"},
    {"Could not disable starting Capturo when you log in.",
        "ui-could-not-disable-starting-capturo-with-windows"},
    {"Could not enable starting Capturo when you log in.",
        "ui-could-not-enable-starting-capturo-with-windows"},
    {"Invalid image format selection.", "ui-invalid-image-format-selection"},
    {"Invalid screenshot background.", "ui-invalid-screenshot-background"},
    {"Select a valid hotkey. Letters and numbers require a modifier; F12 is reserved.",
        "ui-select-a-valid-hotkey-letters-and-numbers-require-a-modifier-f12-is-re"},
    {"Shape analysis requires a 24-bit screenshot.",
        "ui-shape-analysis-requires-a-24-bit-screenshot"},
    {"The image encoder returned no data.", "ui-the-image-encoder-returned-no-data"},
    {"There is no screenshot to scan.", "ui-there-is-no-screenshot-to-scan"},
    {"This image is too large for OCR. Crop it into smaller images.",
        "ui-this-image-is-too-large-for-windows-ocr-crop-it-into-smaller-images"},
    {"Too much text to redact in one image tile.", "ui-too-much-text-to-redact-in-one-image-tile"},
    {"OCR did not complete.", "ui-windows-ocr-did-not-complete"},
    {"OCR failed.", "ui-windows-ocr-failed"},
    {"OCR has not finished cancelling earlier scans. Please try again shortly.",
        "ui-windows-ocr-has-not-finished-cancelling-earlier-scans-please-try-again"},
    {"OCR is still finishing the previous scan. Please try again shortly.",
        "ui-windows-ocr-is-still-finishing-the-previous-scan-please-try-again-shor"},
    {"OCR stopped before the scan completed.", "ui-windows-ocr-stopped-before-the-scan-completed"},
    {"OCR timed out.", "ui-windows-ocr-timed-out"},
    {"OCR was cancelled.", "ui-windows-ocr-was-cancelled"},
    {"The desktop could not register this hotkey. It may already be in use or reserved. Please "
     "select another combination.",
        "ui-windows-could-not-register-this-hotkey-it-may-already-be-in-use-or-res"},
}};

} // namespace

// The span covers the whole array, which lives in static storage, so it stays valid for the rest
// of the process.
std::span<const TTextCataloguePair> TextCataloguePairs()
{
    return Pairs;
}
