#include "libparlance/types/ValeursLexicales.h"

#include "libparlance/types/EntitesHTML.h"

void ResumesDicos::Resume::DecodeEntitesHTML()
{
    // The ChaineN form appends: decode into a fresh string.
    nbk::ChaineN decode;
    EntitesHTML::instance()->DecodeEntitesHTML(decode, texte);
    texte = std::move(decode);
}
