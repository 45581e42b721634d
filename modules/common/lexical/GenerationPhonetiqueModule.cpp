/*
 * Adapts the data-driven phonetic generator to one language: the base class computes the scored
 * transcriptions, and two optional hooks of the language filter and rewrite them.
 */
#include "modules/common/lexical/GenerationPhonetiqueModule.h"

#include <utility>

#include "modules/common/lexical/ServicesPhonetiquesModule.h"

namespace modules {

GenerateurPhonetiqueModule::GenerateurPhonetiqueModule(
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> donnees_, LanguePhonetique const &langue_)
    : donnees(std::move(donnees_)), langue(langue_)
{
}

nbk::ListeT<std::pair<double, nbk::ChaineN>> GenerateurPhonetiqueModule::Genere(ContextePerso const &contexte,
                                                                               nbk::ChaineN const &mot, int maximum)
{
    nbk::ListeT<std::pair<double, nbk::ChaineN>> resultats = GenerateurPhonetiqueDonnees::Genere(contexte, mot, maximum);
    if (langue.depuisGeneration) {
        // Only the text is rewritten; scores, order and number of results stay as the base class
        // gave them.
        for (uint64_t i = 0; i < resultats.Taille(); ++i)
            resultats[i].second = nbk::ChaineN(std::u16string_view(langue.depuisGeneration(resultats[i].second.Prete())));
    }
    return resultats;
}

std::unique_ptr<rdicophon::DonneesGenerationPhonetique> GenerateurPhonetiqueModule::CreeDonneesGenerationPhonetique()
{
    // Hands over ownership, so a second call would return null.
    return std::move(donnees);
}

bool GenerateurPhonetiqueModule::AccepteTranscription(ContextePerso const &, nbk::ChaineN const &transcription)
{
    // A language without this hook accepts every transcription.
    return !langue.accepteGeneration || langue.accepteGeneration(transcription.Prete());
}

} // namespace modules
