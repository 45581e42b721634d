#pragma once

// The pronunciation guesser of a real language module: libparlance's search
// over the language's trained generation data (Merlace.11-1.psi,
// Merlace.11-1.EN.psi), whose guesses the language accepts or refuses, then
// turns from the model's notation into the data's.

#include <memory>

#include "libparlance/phonetics/GenerationPhonetique.h"

namespace modules {

struct LanguePhonetique;

class GenerateurPhonetiqueModule : public rdicophon::GenerateurPhonetiqueDonnees {
public:
    // donnees: the opened generation data, which the generator takes.
    GenerateurPhonetiqueModule(std::unique_ptr<rdicophon::DonneesGenerationPhonetique> donnees,
                               LanguePhonetique const &langue);

    // The guesses in the data's notation, best first.
    nbk::ListeT<std::pair<double, nbk::ChaineN>> Genere(ContextePerso const &contexte, nbk::ChaineN const &mot,
                                                       int maximum) override;

protected:
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() override;
    bool AccepteTranscription(ContextePerso const &contexte, nbk::ChaineN const &transcription) override;

private:
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> donnees;
    LanguePhonetique const &langue;
};

} // namespace modules
