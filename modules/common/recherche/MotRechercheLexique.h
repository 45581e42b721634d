#pragma once

// The word of an advanced-search result made from one reading of the lexicon:
// its identity (entry number, form, category, letter and syllable counts, the
// search's frequency value) answered from the reading and the lexicon, and
// the values of the criteria the lexicon has data for (gender, number), kept
// by criterion as the result page reads them. The label texts are the
// catalogue's message identifiers, which the page localises.

#include <memory>

#include "libparlance/searchcriteria/MotRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"
#include "modules/common/lexique/Lexique.h"

enum class eLangue : int32_t;

namespace recherche {

class FormeDicoLexique;

class MotRechercheLexique : public MotRechercheAvancee, public MotRechercheAvanceeImpl {
public:
    // The word of a found form: its reading, dictionary, language and
    // frequency value.
    explicit MotRechercheLexique(FormeDicoLexique const &forme);

    std::shared_ptr<MotRechercheAvancee> Clone() const override;

    unsigned int NoMot() const override { return noMot; }
    nbk::ChaineN const &IdentDico() const override { return identDico; }
    nbk::ChaineN const &Forme() const override { return forme; }
    nbk::ChaineN const &FormeSansAffixe() const override { return forme; }
    PaireCateg const &Categ() const override { return categ; }
    PaireCateg const &CategGrammaticale() const override { return categ; }
    nbk::ChaineN const &CategSansGenreEtNombre() const override { return categ.second; }
    bool EstFormeFlechie() const override { return forme != lemme; }
    bool ContientNonAlpha() const override { return nonAlpha; }
    bool EstVerbe() const override { return verbe; }
    bool EstNP() const override { return nomPropre; }
    bool EstVariantePrincipale() const override { return true; }
    bool ASupprimer() const override { return false; }
    bool DicoPerso() const override { return false; }
    eLangue Langue() const override { return langue; }
    unsigned int NoSens() const override { return 0; }
    int32_t Freq() const override { return frequence; }
    int32_t Pertinence() const override { return 0; }
    uint64_t NombreDeLettres() const override { return nbLettres; }
    unsigned int NbSyllabes() const override { return nbSyllabes; }
    unsigned int DistanceAnagramme() const override { return 0; }
    int32_t IdGroupeDE() const override { return 0; }
    PositionTraduction PositionTrad() const override { return {0, 0}; }
    EnsembleRimes const &Rimes() const override { return rimes; }
    ListeChaines const &RimesAvec() const override { return rimesAvec; }
    TableRichesses const &Richesses() const override { return richesses; }
    nbk::ListeT<unsigned int> const &NosMotsSurligner() const override { return nosMotsSurligner; }
    ListePaires const &Domaines() const override { return MotRechercheAvanceeImpl::Domaines(); }
    ListePaires const &NiveauxDeLangue() const override { return MotRechercheAvanceeImpl::NiveauxDeLangue(); }
    ListePaires const &LanguesOrigines() const override { return MotRechercheAvanceeImpl::LanguesOrigines(); }
    ListePaires const &Rectifications() const override { return MotRechercheAvanceeImpl::Rectifications(); }
    ListePaires const &TypeTraduction() const override { return vide; }
    ListePaires const &ContextesPositifNegatif() const override
    {
        return MotRechercheAvanceeImpl::ContextesPositifNegatif();
    }
    ListePaires const &PaysOrigine() const override { return vide; }
    ListePaires const &LangueEncyclopedique() const override { return vide; }
    ListePaires const &Monnaie() const override { return vide; }
    PaireIdentEtiq const &Nombre() const override { return MotRechercheAvanceeImpl::Nombre(); }
    PaireIdentEtiq const &Genre() const override { return MotRechercheAvanceeImpl::Genre(); }
    PaireIdentEtiq const &InfoMotComposay() const override { return aucune; }
    PaireIdentEtiq const &InfoMotContient() const override { return aucune; }
    PaireIdentEtiq const &InfoAnagramme() const override { return aucune; }
    TripletIdentEtiqNombre const &Population() const override { return nombreVide; }
    TripletIdentEtiqNombre const &Superficie() const override { return nombreVide; }
    ValiditayCritere EstValideSelonFiltreDynamique() const override { return validitay; }
    void MetsValiditay(ValiditayCritere v) override { validitay = v; }
    void MetsForme(nbk::ChaineN const &f) override { forme = f; }
    void MetsRimes(EnsembleRimes const &r) override { rimes = r; }

    nbk::ChaineN const &Lemme() const { return lemme; }

private:
    unsigned int noMot = 0;
    nbk::ChaineN identDico, forme, lemme;
    PaireCateg categ{0, {}};
    bool nonAlpha = false, verbe = false, nomPropre = false;
    eLangue langue{};
    int32_t frequence = 0;
    uint64_t nbLettres = 0;
    unsigned int nbSyllabes = 0;
    EnsembleRimes rimes;
    ListeChaines rimesAvec;
    TableRichesses richesses;
    nbk::ListeT<unsigned int> nosMotsSurligner;
    ListePaires vide;
    PaireIdentEtiq aucune;
    TripletIdentEtiqNombre nombreVide;
    ValiditayCritere validitay;
};

} // namespace recherche
