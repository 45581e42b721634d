#include "modules/en/grammaire/GrammaireEN.h"

#include <algorithm>

#include "modules/common/regles/OutilsGrammaire.h"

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
    {&ReglagesTypo::majuscules, DetecteMoisEnMinuscules},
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
    // Each word read once for all the families.
    LecturesSegment lectures(contexte.mots);
    ContexteRegles c = contexte;
    c.lecturesMots = &lectures;
    for (FamilleGrammaireEN const &f : kFamilles)
        if (c.reglages.*f.active)
            f.detecte(c, detections);
}

} // namespace regles::en
