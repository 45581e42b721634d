/*
 * Keeps one process-wide function pointer through which callers reach the settings store, null
 * until a source is installed.
 */
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"

namespace {

IReglagesListesDocuments *(*sourceReglages)() = nullptr;

} // namespace

IReglagesListesDocuments *DonneReglagesListesDocuments()
{
    return sourceReglages != nullptr ? sourceReglages() : nullptr;
}

void MetsSourceReglagesListesDocuments(IReglagesListesDocuments *(*source)()) { sourceReglages = source; }
