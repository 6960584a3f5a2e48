// The answer a benchmark gives every question a run asks: the question's
// default button, with its text on standard error so that an unexpected
// message is seen.  Ending the program ends the benchmark.
#pragma once

#include "ui/warnings.h"

#include <cstdio>
#include <cstdlib>

struct BenchAnswers final : ui::MessageSeam {
    BenchAnswers() { ui::setMessageSeam(this); }
    ~BenchAnswers() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return m.defaultButton;
    }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};
