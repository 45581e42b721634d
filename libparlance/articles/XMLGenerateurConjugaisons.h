#pragma once

// The base of the conjugation tables: the markup of the conjugation XML (which
// the language modules' generators write with these constants and writers), the
// header title, and the dispatch of the full tables (content type 0) and of the
// phonetic table of one tense (content type 1, as related content). The tables
// themselves, walked from a verb's inflections, are the language modules'.

#include <cstdint>
#include <memory>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/constants/VocabulaireOuvrages.h"
#include "libparlance/personal/Phonetique.h"

class ContextePerso;

namespace dicophono {
class Syllabation;
class UtilitairePhonetique;
} // namespace dicophono

// The markup of the conjugation XML ("%s" and "%d" are filled by Format); the
// mood and the end of a tense are in constants/VocabulaireOuvrages.h.
LIBPARLANCE_EXPORT extern UniChaine const kDebutConjugaison; // <conjugaison pronom pronom_condensay pronom_prefixe>
LIBPARLANCE_EXPORT extern UniChaine const kFinConjugaison;
LIBPARLANCE_EXPORT extern UniChaine const kDebutFlexionConjug;
LIBPARLANCE_EXPORT extern UniChaine const kFinFlexionConjug;
LIBPARLANCE_EXPORT extern UniChaine const kDebutListeAuxiliaire;
LIBPARLANCE_EXPORT extern UniChaine const kFinListeAuxiliaire;
LIBPARLANCE_EXPORT extern UniChaine const kDebutTemps; // <temps ident guide idNum>
LIBPARLANCE_EXPORT extern UniChaine const kDebutType;
LIBPARLANCE_EXPORT extern UniChaine const kFinType;

class LIBPARLANCE_EXPORT XMLGenerateurConjugaisonsImpl : public XMLGenerateurConjugaisons,
                                                         public XMLGenerateurOuvrageImpl {
public:
    // The generator of a personal context (which outlives it); it owns the
    // phonetic converter (null: the module has none, and no phonetic table is
    // given) and borrows the syllabation and the phonetic services.
    XMLGenerateurConjugaisonsImpl(ContextePerso const &contexte,
                                  std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur,
                                  dicophono::Syllabation *syllabation, dicophono::UtilitairePhonetique *utilitaire);
    XMLGenerateurConjugaisonsImpl(XMLGenerateurConjugaisonsImpl const &) = delete;
    XMLGenerateurConjugaisonsImpl &operator=(XMLGenerateurConjugaisonsImpl const &) = delete;
    ~XMLGenerateurConjugaisonsImpl() override;

    // The number of conjugations the concrete generator recorded.
    unsigned DonneNbConjugaisons() const override { return nbConjugaisons; }
    void MetsChaineASurligner(UniChaine const &texte) override { XMLGenerateurOuvrageImpl::MetsChaineASurligner(texte); }

    // "conjug".
    UniChaine IdentifiantOuvrage() const override;
    // Type 0: the full tables; every other type: nothing (the phonetic table of
    // a tense comes only as related content).
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // The phonetic table of the tense that "temps" numbers, when "typeContenu"
    // names the phonetic table; empty otherwise, and for a "temps" that is no
    // number of the tables.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool drapeau) override;
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    // No tense has recordings.
    int32_t DonneNbTempsAvecAudio() const { return 0; }

    dicophono::ConvertisseurPhonetique *PreteConvertisseur() const { return convertisseur.get(); }
    dicophono::Syllabation *PreteSyllabation() const { return syllabation; }
    dicophono::UtilitairePhonetique *PreteUtilitaire() const { return utilitaire; }

    // ---- What the concrete generators write ----
    // The header title, localised in the headword's language: the censored
    // word's, "Conjugaison de {1}" with conjugations, and without them the
    // unknown word's or "Aucune conjugaison pour {1}" ({1}: the headword).
    UniChaine DonneTitreEntete(int aDesConjugaisons) const;

    // Every value is escaped: identifiers and labels come from the module's
    // tables, which hold the lexicon's words.
    void GenereXMLDebutAuxiliaire(UniChaine const &ident, UniChaine const &typeLong, UniChaine const &typeCourt,
                                  UniChaine const &actif, UniChaine const &avecFocus, int guide);
    void GenereXMLDebutAuxiliaire(UniChaine const &ident, int noAuxiliaire, UniChaine const &typeLong,
                                  UniChaine const &typeCourt, UniChaine const &actif, UniChaine const &avecFocus,
                                  int guide);
    void GenereXMLDebutMode(UniChaine const &ident, UniChaine const &type, int guide);
    void GenereXMLFinAuxiliaire();
    void GenereXMLFinMode();
    void GenereXMLFinTemps();

protected:
    void MetsNbConjugaisons(unsigned nb) { nbConjugaisons = nb; }
    // The whole conjugation article (content type 0).
    virtual UniChaine DonneXMLConjugaisons() = 0;
    // The phonetic table of the tense numbered noTemps (as the tables' idNum
    // give it); empty for a number the tables do not have.
    virtual UniChaine DonneXMLTablePhonetique(int noTemps) = 0;

private:
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    dicophono::Syllabation *syllabation = nullptr;
    dicophono::UtilitairePhonetique *utilitaire = nullptr;
    unsigned nbConjugaisons = 0;
};
