#pragma once

#include <QTranslator>

namespace qtfront {

// The texts of Qt's own dialogs that the program shows (the question and
// message boxes' buttons, the file dialog, the fields' context menus) in
// Romanian. Qt ships no Romanian catalogue of its own, so the program
// carries this one.
class RomanianTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

}  // namespace qtfront
