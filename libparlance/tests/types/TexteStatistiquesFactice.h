#pragma once

// The smallest text for the statistics and readability tests: sentences whose
// texts, tokens, zone, readability pieces and paragraph state are given, analyses
// that hand out given segment data, word counts and category detections, and an
// in-memory text container that holds them.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/AccumulateurLisibilite.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/types/StatistiquesTexte.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace statsfactices {

class PhraseFactice : public fixture::PhraseNeutre {
public:
    // The texts (analysed and displayed) are the same; tokens are the runs of
    // non-space characters, all of the given language.
    explicit PhraseFactice(std::u16string const &texte = u"", eLangue langue = eLangue::Francais, int32_t zone = 0,
                           uint32_t rang = 0)
    {
        MetsTexte(texte, langue);
        indexZone = zone;
        rangOrig = rang;
        uuid.data[15] = static_cast<uint8_t>(rang);
    }

    void MetsTexte(std::u16string const &texte, eLangue langue)
    {
        nbk::ChaineN const chaine{std::u16string_view(texte)};
        texteOrigAnalyse = nbk::ChaineNAvecAttributs(chaine);
        texteAffiche = nbk::ChaineNAvecAttributs(chaine);
        jetons.clear();
        std::size_t i = 0;
        while (i < texte.size()) {
            if (texte[i] == u' ') {
                ++i;
                continue;
            }
            std::size_t const debut = i;
            while (i < texte.size() && texte[i] != u' ')
                ++i;
            JetonPhrase j;
            j.attributs = static_cast<uint32_t>(langue);
            j.posDansTexteOrig = static_cast<uint16_t>(debut);
            j.lgDansTexteOrig = static_cast<uint16_t>(i - debut);
            jetons.push_back(j);
        }
    }
    void MetsLangueJeton(int32_t noJeton, eLangue langue)
    {
        jetons.at(static_cast<std::size_t>(noJeton)).attributs = static_cast<uint32_t>(langue);
    }
    void MetsZone(int32_t zone) { indexZone = zone; }
    void Suivie(PhraseFactice *suivante) { phraseSuiv = suivante; }

    void TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &b) const override
    {
        b.insert(b.end(), bornes.begin(), bornes.end());
    }
    bool EstVraiDebutDeParagrapheSansMasquage() const override { return debutParagraphe; }

    std::vector<BornePhraseLisibilite> bornes;
    bool debutParagraphe = false;
};

// A detection of the category prism under a given filter.
class DetectionCategorie : public DetectPrisme {
public:
    explicit DetectionCategorie(Filtre const *filtre) : filtre(filtre) {}
    int32_t DonneDebut() const override { return 0; }
    ErrInfo const *DonneErrInfo() const override { return nullptr; }
    int32_t DonneFin() const override { return 1; }
    Filtre const *DonneFiltre() const override { return filtre; }
    IdPrisme DonneIdPrisme() const override { return IdPrisme(ePrismeCategories); }
    nbk::ChaineN DonneInfoSuppl() const override { return nbk::ChaineN(); }
    uint32_t DonneNbMots() const override { return 1; }
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override { return std::nullopt; }
    eOptionsDetectPrisme Options() const override { return eOptionsDetectPrisme{}; }

    Filtre const *filtre;
};

// Words and alphanumeric characters of one segment, by its language.
struct SegmentCompte {
    eLangue langue = eLangue::Francais;
    uint32_t mots = 0;
    uint32_t alphanumeriques = 0;
};

class AnalyseFactice : public fixture::AnalyseNeutre {
public:
    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &) override {}
    UniChaine DonneGraphie(int) const override { return UniChaine(); }
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &) const override
    {
        return {};
    }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int) const override { return 0; }
    void TrouveEtendueJetonMot(int, int, int &, int &) const override {}
    correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const override
    {
        return it;
    }
    correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const override
    {
        return it;
    }

    eLangue DonneLanguePhrase() const override { return langue; }
    void IncrementeDonneesLisibilite(AccumulateurLisibilite &a, int zone) const override
    {
        for (DonneesPourLisibilite const &d : donneesSegments)
            a.AjouteDonnees(d, zone);
    }
    void IncrementeStatistiquesTexte(StatistiquesTexte &s, bool avecZone) const override
    {
        auto ajoute = [this](CompteursTexte &c) {
            for (SegmentCompte const &seg : segments) {
                c.nbMots += seg.mots;
                if (seg.langue == eLangue::Francais) {
                    c.nbMotsFR += seg.mots;
                    c.nbAlphanumeriquesFR += seg.alphanumeriques;
                } else if (seg.langue == eLangue::Anglais) {
                    c.nbMotsEN += seg.mots;
                    c.nbAlphanumeriquesEN += seg.alphanumeriques;
                } else {
                    c.nbAlphanumeriquesAutres += seg.alphanumeriques;
                }
            }
        };
        ajoute(s);
        if (avecZone)
            ajoute(s.Zone(zone));
    }
    void DetectionsPrisme(std::vector<DetectPrisme const *> &gardees, std::vector<std::unique_ptr<DetectPrisme>> &cedees,
                          IdPrisme prisme) const override
    {
        prismesDemandes.push_back(prisme);
        for (auto const &d : detectionsGardees)
            gardees.push_back(d.get());
        for (Filtre const *f : filtresCedes)
            cedees.push_back(std::make_unique<DetectionCategorie>(f));
    }

    eLangue langue = eLangue::Francais;
    int32_t zone = 0; // the zone of the sentence the analysis belongs to
    std::vector<DonneesPourLisibilite> donneesSegments;
    std::vector<SegmentCompte> segments;
    std::vector<std::unique_ptr<DetectionCategorie>> detectionsGardees;
    std::vector<Filtre const *> filtresCedes;
    mutable std::vector<IdPrisme> prismesDemandes;

private:
    std::vector<int> affiches;
};

class TexteEnMemoire : public correcteur::incremental::ConteneurTexte {
public:
    correcteur::incremental::TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    correcteur::incremental::IterateurPhrases Ajoute(PhraseFactice &phrase, std::shared_ptr<AnalyseFactice> analyse)
    {
        phrases[&phrase] = correcteur::incremental::DonneesPhrase{std::move(analyse), 0};
        return DonneIterateurPhrases(&phrase);
    }
    correcteur::incremental::IterateurPhrases Iterateur(PhraseFactice &phrase) const
    {
        return DonneIterateurPhrases(&phrase);
    }
    AnalyseFactice &Analyse(PhraseFactice &phrase)
    {
        return static_cast<AnalyseFactice &>(*phrases.at(&phrase).analyse);
    }

    correcteur::incremental::TablePhrases phrases;
};

} // namespace statsfactices
