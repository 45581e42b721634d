/*
 * Gives the transcriptions of a written form, from its memo when De has met the form before. On a
 * miss, Cherche asks the index for the form as written, then in lower case, and turns to the
 * guesser only if both give nothing. The const methods write the memo without a lock, so calls on
 * one object must not overlap.
 */
#include "modules/common/lexical/SonsMotsModule.h"

#include <algorithm>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/regles/OutilsGrammaire.h"

namespace modules {

SonsMotsModule::SonsMotsModule(ContextePerso const &contexte_, lexique::Lexique const &lexique_,
                               PrononciationsLexique const *prononciations_,
                               std::shared_ptr<rdicophon::GenerateurPhonetique> generateur_)
    : contexte(&contexte_), lexique(lexique_), prononciations(prononciations_), generateur(std::move(generateur_))
{
}

SonsMotsModule::~SonsMotsModule() = default;

void SonsMotsModule::MetsContextePerso(ContextePerso const &contexte_)
{
    // Contexts are compared by address: setting the same object again keeps the memo.
    if (contexte != &contexte_)
        memoire.clear();
    contexte = &contexte_;
}

regles::SonsMots::Sons SonsMotsModule::De(std::u16string_view forme) const
{
    if (forme.empty())
        return {};
    std::u16string cle(forme);
    if (auto const it = memoire.find(cle); it != memoire.end())
        return it->second;
    Sons sons = Cherche(forme);
    // Emptied before the insertion, so the memo stays within kFormesMax. Empty answers are kept
    // too, which spares a second search for an unknown form.
    if (memoire.size() >= kFormesMax)
        memoire.clear();
    memoire.emplace(std::move(cle), sons);
    return sons;
}

regles::SonsMots::Sons SonsMotsModule::Cherche(std::u16string_view forme) const
{
    Sons sons;
    // Keeps the order of arrival and drops repeats: two guesses that agree leave one
    // transcription, two that differ leave both.
    auto const ajoute = [&sons](std::u16string t) {
        if (!t.empty() && std::find(sons.transcriptions.begin(), sons.transcriptions.end(), t) ==
                              sons.transcriptions.end())
            sons.transcriptions.push_back(std::move(t));
    };
    if (prononciations != nullptr) {
        for (Prononciation &p : PrononciationsDeTexte(*contexte, lexique, *prononciations, forme))
            ajoute(std::move(p.transcription));
        // "Hour" opening a sentence is the lexicon's "hour".
        if (sons.transcriptions.empty()) {
            std::u16string const petites = regles::Minuscules(forme);
            if (petites != forme)
                for (Prononciation &p : PrononciationsDeTexte(*contexte, lexique, *prononciations, petites))
                    ajoute(std::move(p.transcription));
        }
    }
    // The length is in UTF-16 units: a form of 40 is still guessed, one of 41 is not.
    if (!sons.transcriptions.empty() || generateur == nullptr || forme.size() > kLongueurDevinableMax)
        return sons;
    auto const devinees = generateur->Genere(*contexte, nbk::ChaineN(forme), kDevinettes);
    for (uint64_t i = 0; i < devinees.Taille(); ++i)
        ajoute(std::u16string(devinees[i].second.Prete()));
    // Reached only through the guesser; it stays false when no usable guess came.
    sons.devinees = !sons.transcriptions.empty();
    return sons;
}

} // namespace modules
