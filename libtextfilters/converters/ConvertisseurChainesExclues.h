#pragma once

// Masks every occurrence of the user's excluded strings and, in e-mails, of the
// strings the e-mail check excludes (compared ignoring typographic variants:
// apostrophes, spaces and hyphens). Occurrences that overlap or touch give one mask.

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/icl/interval_set.hpp>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/ConvertisseurFiltresInitiaux.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurChainesExclues : public ConvertisseurFiltresInitiaux {
public:
    // Texts longer than this may be searched on worker threads.
    static constexpr uint64_t kSeuilCalculParallele = 1000000;

    // The searcher of one excluded string in one text: the occurrences, left to
    // right, none overlapping the one before, joined into intervals.
    class LIBTEXTFILTERS_EXPORT ConstructeurDIntervallesAExclure {
    public:
        using Intervalles = boost::icl::interval_set<uint64_t>;

        // The text is borrowed for the searcher's life.
        ConstructeurDIntervallesAExclure(nbk::ChaineN const &texte, nbk::ChaineN motif, bool malgreTypographie);
        void Calcule();
        Intervalles const &DonneIntervalles() const { return intervalles; }

    private:
        nbk::ChaineN const &texte;
        nbk::ChaineN motif;
        uint64_t longueurTexte;
        uint64_t longueurMotif;
        Intervalles intervalles;
        bool malgreTypographie;
    };

    // The lists are copied: the caller may drop or change them while the
    // converter lives (the corrector keeps its chains beyond its settings).
    ConvertisseurChainesExclues(nbk::ListeT<UniChaine> const &chainesExclues,
                                nbk::ListeT<UniChaine> const &chainesExcluesVigimel, bool estCourriel,
                                bool calculParallele);
    ConvertisseurChainesExclues(ConvertisseurChainesExclues const &) = default;
    ConvertisseurChainesExclues &operator=(ConvertisseurChainesExclues const &) = default;
    ~ConvertisseurChainesExclues() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;

private:
    nbk::ListeT<UniChaine> chainesExclues;
    nbk::ListeT<UniChaine> chainesExcluesVigimel;
    bool estCourriel;
    bool calculParallele;
};
