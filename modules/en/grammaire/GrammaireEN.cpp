#include "modules/en/grammaire/GrammaireEN.h"

#include <algorithm>

namespace regles::en {

namespace {

// The families in the order they run: where two report the same word, the
// analyser keeps the first.
constexpr FamilleGrammaireEN kFamilles[] = {
    {&ReglagesTypo::articleIndefini, DetecteArticleIndefini},
    {&ReglagesTypo::accordGroupeNom, DetecteNombreDeterminant},
    {&ReglagesTypo::accordSujetVerbe, DetecteAccordSujetVerbe},
    {&ReglagesTypo::formesVerbales, DetecteFormesVerbales},
    {&ReglagesTypo::confusions, DetecteConfusions},
};

} // namespace

std::span<FamilleGrammaireEN const> FamillesGrammaireEN()
{
    return kFamilles;
}

void DetecteGrammaire(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    if (contexte.lexique == nullptr || contexte.mots.empty())
        return;
    for (FamilleGrammaireEN const &f : kFamilles)
        if (contexte.reglages.*f.active)
            f.detecte(contexte, detections);
}

} // namespace regles::en
