/*
 * Holds one replaceable callback in a function-local static; with none set, or an empty one,
 * asking gives false.
 */
#include "Quorvel/online-account/QuestionDonneesPersonnelles.h"

namespace {

std::function<bool()> &Test()
{
    static std::function<bool()> test;
    return test;
}

} // namespace

void MetsTestPlusieursDocumentsSynchronisables(std::function<bool()> test) { Test() = std::move(test); }

bool DemandePlusieursDocumentsSynchronisables() { return Test() ? Test()() : false; }
