#pragma once

// Fakes for the tests of the locution analysis: a lexical interface whose two
// look-ups answer, for each searched text, copies of the word results the test
// filed under it and record how they were called; a phonetic generator and a
// phonetic search that record their requests; a simple corrector that collects
// words the test gives.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "libparlance/phonetics/RecherchePhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/lexical/MotsReglables.h"
#include "libparlance/tests/lexical/RechercheFactice.h"
#include "libparlance/types/CtrlCorrSimple.h"

namespace locutionsfactices {

// One call of a look-up: which one ("exact" or "proches"), the text and the flags
// that decide its filtering.
struct Appel {
    std::string type;
    std::u16string texte;
    bool rechercheDictionnaire = false;
    bool rechercheAvancee = false;
    bool motEntier = false;
    bool multiMots = false;
    unsigned masque = 0;
};

class GenerateurFactice : public rdicophon::GenerateurPhonetique {
public:
    nbk::ListeT<std::pair<double, nbk::ChaineN>> Genere(ContextePerso const &contexte, nbk::ChaineN const &mot,
                                                        int maximum) override
    {
        contextes.push_back(&contexte);
        mots.push_back(std::u16string(mot.Prete()));
        maximums.push_back(maximum);
        nbk::ListeT<std::pair<double, nbk::ChaineN>> l;
        for (auto const &t : transcriptions)
            l.Ajoute({0.5, nbk::ChaineN(t)});
        return l;
    }

    std::vector<std::u16string> transcriptions;
    std::vector<ContextePerso const *> contextes;
    std::vector<std::u16string> mots;
    std::vector<int> maximums;

protected:
    std::shared_ptr<DonneesGeneration> CreeDonneesGeneration() override { return nullptr; }
};

// Answers each transcription with the forms filed under it.
class ChercheurFactice : public ChercheurPhonetique {
public:
    void ChercheFormes(nbk::ChaineN const &phonetique, nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes,
                       Options const &options) override
    {
        std::u16string const t(phonetique.Prete());
        demandes.push_back(t);
        this->options.push_back(options);
        if (t == echec)
            throw std::runtime_error("recherche phonétique");
        for (auto const &f : parTranscription[t])
            formes.Ajoute(f);
    }

    std::map<std::u16string, std::vector<std::shared_ptr<rdico::InfoFormeDico>>> parTranscription;
    std::vector<std::u16string> demandes;
    std::vector<Options> options;
    // A transcription whose search throws.
    std::u16string echec;
};

class RechercheFactice : public RecherchePhonetique {
public:
    ChercheurPhonetique *PreteChercheur() override
    {
        ++prets;
        return &chercheur;
    }
    void RendsChercheur(ChercheurPhonetique *rendu) override
    {
        EXPECT_EQ(rendu, &chercheur);
        ++rendus;
    }

    ChercheurFactice chercheur;
    int prets = 0;
    int rendus = 0;
};

// A lexical interface whose look-ups answer copies of the results filed under
// the searched text, the near-words look-up under "~" + text when some are
// filed there and otherwise like the exact one. The word result of a dictionary
// form is a MotReglable of its text and number; each creation records its
// options and searched text.
class InterfaceLocution : public lexicalfactice::InterfaceLangue {
public:
    InterfaceLocution(ContextePerso const &contexte, eLangue langue = eLangue::Francais)
        : lexicalfactice::InterfaceLangue(contexte, nullptr, langue)
    {
        using testing::_;
        ON_CALL(*this, CreeMotResultatPourForme(_, _, _))
            .WillByDefault([this](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t options,
                                  nbk::ChaineN const &texte) {
                creations.emplace_back(options, std::u16string(texte.Prete()));
                return new MotReglable(UniChaine(f->Forme()).Texte(), static_cast<int32_t>(f->DonneNoMot()));
            });
    }

    void Range(std::u16string const &cle, MotReglable const &mot) { resultats[cle].push_back(mot); }

    void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, bool,
                                        bool, bool rechercheDictionnaire, bool rechercheAvancee, bool motEntier,
                                        unsigned masque) override
    {
        appels.push_back(Appel{"exact", texte.Texte(), rechercheDictionnaire, rechercheAvancee, motEntier, false,
                               masque});
        Repond(texte.Texte(), liste);
    }
    void DonneListeMotsProches(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste, int *, int *,
                               bool, bool multiMots, bool, bool, bool, bool, unsigned masque,
                               TableOptions const &) override
    {
        appels.push_back(Appel{"proches", texte.Texte(), false, false, false, multiMots, masque});
        Repond(resultats.count(u"~" + texte.Texte()) ? u"~" + texte.Texte() : texte.Texte(), liste);
    }

    std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique(int32_t langue) override
    {
        languesPhonetiques.push_back(langue);
        return generateur;
    }
    RecherchePhonetique *DonneRecherchePhonetique(int32_t) override { return recherche.get(); }

    std::map<std::u16string, std::vector<MotReglable>> resultats;
    std::vector<Appel> appels;
    std::shared_ptr<GenerateurFactice> generateur = std::make_shared<GenerateurFactice>();
    std::unique_ptr<RechercheFactice> recherche = std::make_unique<RechercheFactice>();
    std::vector<int32_t> languesPhonetiques;
    std::vector<std::pair<uint32_t, std::u16string>> creations;

private:
    void Repond(std::u16string const &cle, std::list<InterfaceRovavo_MotResultat *> &liste)
    {
        auto const it = resultats.find(cle);
        if (it == resultats.end())
            return;
        for (MotReglable const &m : it->second)
            liste.push_back(m.Clone());
    }
};

// A simple corrector that collects copies of the words the test gives, and
// records the texts it analysed.
class CorrecteurFactice : public CtrlCorrSimple {
public:
    explicit CorrecteurFactice(std::vector<MotReglable> mots, std::vector<std::u16string> *textes)
        : mots(std::move(mots)), textes(textes)
    {
    }
    std::unique_ptr<InterfaceRovavo_MotResultat> IdentifieMot(UniChaine const &, int &, int &) override
    {
        return nullptr;
    }
    void AnalyseEtCollecteMots(UniChaine const &texte,
                               std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &collectes) override
    {
        if (textes)
            textes->push_back(texte.Texte());
        for (MotReglable const &m : mots)
            collectes.emplace_back(m.Clone());
    }
    // The locution search asks for word results only.
    void DonneMotsAnalyseLexicale(UniChaine const &, std::vector<std::unique_ptr<MotAnalyse>> &) override {}
    void DonneMotsAnalyses(UniChaine const &, std::vector<std::unique_ptr<MotAnalyse>> &) override {}

private:
    std::vector<MotReglable> mots;
    std::vector<std::u16string> *textes;
};

// Installs a simple-corrector factory for the life of the object, then puts the
// previous one back.
class StCorrecteur {
public:
    explicit StCorrecteur(std::vector<MotReglable> mots)
    {
        precedente = CtrlCorrSimple::MetsFabrique([this, mots](ContextePerso const &, eLangue langue) {
            langues.push_back(langue);
            return std::make_unique<CorrecteurFactice>(mots, &textes);
        });
    }
    ~StCorrecteur() { CtrlCorrSimple::MetsFabrique(std::move(precedente)); }

    std::vector<eLangue> langues;
    std::vector<std::u16string> textes;

private:
    CtrlCorrSimple::Fabrique precedente;
};

} // namespace locutionsfactices
