#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"

#include <string>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InfoFormeDicoImpl.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ValeursLexicales.h"

using Cle = eTypeIdentValDynamique;

namespace {

// The summary kind that holds a word's history.
constexpr int kResumeHistorique = 9;

// The word seen as the dictionary form it came from, so that it keys itself the
// way its form does: only the operations the key reads answer anything.
class FormePourCle : public rdico::InfoFormeDicoImpl {
public:
    FormePourCle(MotRechercheAvanceeImpl const &mot, nbk::ChaineN const &graphie) : mot(mot), graphie(graphie) {}

    nbk::ChaineN const &DonneChaine() const override { return graphie; }
    unsigned int DonneNoMot() const override { return mot.noMot; }
    unsigned int DonneNoCateg() const override { return static_cast<unsigned int>(mot.categ.first); }
    unsigned char DonneRangCorrespondance() const override { return 0; }
    void MetsNbErreurs(unsigned char) override {}
    unsigned short DonneDebut() const override { return 0; }
    void MetsDebut(unsigned short) override {}
    unsigned short DonneFin() const override { return 0; }
    void MetsFin(unsigned short) override {}
    bool ConditionRejetVariante1() const override { return false; }
    bool ConditionRejetVariante2() const override { return false; }
    unsigned char const *DonneNosFlexions() const override { return nullptr; }
    void MetsTrouveeParVariante(bool) override {}
    void MetsSeparateurIgnore(bool) override {}
    bool EstIssueDeSousJetons() const override { return false; }
    void MetsIssueDeSousJetons(bool) override {}
    void MetsNoDecoupage(unsigned short) override {}
    bool EstAcceptee(ContextePerso const &, int, nbk::TableTriee<UniChaine, uint64_t> const &,
                     nbk::ChaineN const &) const override
    {
        return false;
    }
    unsigned char DonneNbSyllabes(nbk::ChaineN const &, bool) const override { return 0; }
    unsigned char DonneNbSyllabesRacine() const override { return 0; }

    nbk::ChaineN IdentDico() const override { return mot.identDico; }
    nbk::ChaineN Variante() const override { return mot.variante; }
    bool EstSansNoMot() const override { return mot.clePrimaireParForme; }
    UniChaine DonneCategPourEntreposageExterne() const override { return mot.DonneCategPourEntreposageExterne(); }

private:
    MotRechercheAvanceeImpl const &mot;
    nbk::ChaineN const &graphie;
};

// The key of the value a criterion's column shows, or none.
bool CleDuCritere(int32_t critere, Cle &cle)
{
    switch (critere) {
    case 4: cle = Cle::Domaines; return true;
    case 11: cle = Cle::NiveauxDeLangue; return true;
    case 12: cle = Cle::Nombre; return true;
    case 13: cle = Cle::Genre; return true;
    case 14: cle = Cle::Rectifications; return true;
    case 15: cle = Cle::ContextesPositifNegatif; return true;
    case 18: cle = Cle::TypeTraduction; return true;
    case 19: cle = Cle::LanguesOrigines; return true;
    case 20: cle = Cle::InfoMotComposay; return true;
    default: return false;
    }
}

} // namespace

// ---- Forms and indexes ----

InfoFormeRechercheAvancee::~InfoFormeRechercheAvancee() = default;
unsigned int InfoFormeRechercheAvancee::NoMotHote() const { return 0; }
uint8_t InfoFormeRechercheAvancee::NoSens() const { return MotRechercheAvanceeImpl::kSansSens; }
std::pair<uint8_t, uint8_t> InfoFormeRechercheAvancee::PositionTrad() const { return {0, 0}; }
bool InfoFormeRechercheAvancee::EstVariantePrincipale() const { return false; }
InfoFormeRechercheAvancee::ValeursParCritere const &InfoFormeRechercheAvancee::ValeursRechercheAvancee() const
{
    return ValeurVideRechercheAvancee<ValeursParCritere>();
}

DonneesMotsRechercheAvancee::~DonneesMotsRechercheAvancee() = default;
nbk::ListeT<unsigned int> DonneesMotsRechercheAvancee::DonneValeursCriterePourMot(nbk::ChaineN const &, unsigned int,
                                                                                  uint8_t)
{
    return nbk::ListeT<unsigned int>();
}
nbk::ListeT<DonneesMotsRechercheAvancee::DonneeEncyclopedique>
DonneesMotsRechercheAvancee::DonneDonneesEncyclopediques(unsigned int)
{
    return nbk::ListeT<DonneesMotsRechercheAvancee::DonneeEncyclopedique>();
}
nbk::ChaineN DonneesMotsRechercheAvancee::DonneChaineDonneeEncyclopedique(uint32_t) { return {}; }

// ---- The word ----

MotRechercheAvanceeImpl::~MotRechercheAvanceeImpl() = default;

void MotRechercheAvanceeImpl::MetsValeur(Cle cle, ValeurDynamiqueRechAvancee valeur)
{
    valeurs.InsereOuRemplace(cle, std::move(valeur));
}

ValeurDynamiqueRechAvancee const &MotRechercheAvanceeImpl::Valeur(Cle cle) const
{
    ValeurDynamiqueRechAvancee const *v = valeurs.DonneValeur(cle);
    return v ? *v : ValeurVideRechercheAvancee<ValeurDynamiqueRechAvancee>();
}

bool MotRechercheAvanceeImpl::PossedeValDyn(Cle cle) const
{
    return valeurs.Contient(cle);
}

void MotRechercheAvanceeImpl::EnleveValeur(Cle cle)
{
    valeurs.Enleve(cle);
}

void MotRechercheAvanceeImpl::MetsValeur(int32_t critere, ValeurDynamiqueRechAvancee valeur)
{
    Cle cle{};
    if (CleDuCritere(critere, cle))
        MetsValeur(cle, std::move(valeur));
}

ValeurDynamiqueRechAvancee const &MotRechercheAvanceeImpl::Valeur(int32_t critere) const
{
    Cle cle{};
    return CleDuCritere(critere, cle) ? Valeur(cle) : ValeurVideRechercheAvancee<ValeurDynamiqueRechAvancee>();
}

std::shared_ptr<MotRechercheAvancee> MotRechercheAvanceeImpl::Clone() const
{
    return std::make_shared<MotRechercheAvanceeImpl>(*this);
}

void MotRechercheAvanceeImpl::CloneImpl(MotRechercheAvanceeImpl *d) const
{
    d->valeurs = valeurs;
    d->categGrammaticale = categGrammaticale;
    d->categ = categ;
    d->categSansGenreEtNombre = categSansGenreEtNombre;
    d->forme = forme;
    d->description = description;
    d->validitay = validitay;
    d->noMot = noMot;
    d->noMotHote = noMotHote;
    d->pertinence = pertinence;
    d->distanceAnagramme = distanceAnagramme;
    d->nombreDeLettres = nombreDeLettres;
    d->indexExpression = indexExpression;
    d->longueurPrefixe = longueurPrefixe;
    d->longueurSuffixe = longueurSuffixe;
    d->identDico = identDico;
    d->langue = langue;
    d->noSens = noSens;
    d->freq = freq;
    d->nbSyllabes = nbSyllabes;
    d->aSupprimer = aSupprimer;
    d->gentile = gentile;
    d->dicoPerso = dicoPerso;
    d->descriptionCalculee = descriptionCalculee;
    d->historiqueEnCache = historiqueEnCache;
    d->estFormeFlechie = estFormeFlechie;
    d->contientNonAlpha = contientNonAlpha;
    d->estVerbe = estVerbe;
    d->estNP = estNP;
    d->aHistorique = aHistorique;
}

// ---- Values ----

int32_t MotRechercheAvanceeImpl::IdGroupeDE() const { return Valeur(Cle::IdGroupeDE).ValeurNombre(); }
MotRechercheAvancee::EnsembleRimes const &MotRechercheAvanceeImpl::Rimes() const
{
    return Valeur(Cle::Rimes).ValeurEnsTriayPhonAvecSepMots();
}
MotRechercheAvancee::ListeChaines const &MotRechercheAvanceeImpl::RimesAvec() const
{
    return Valeur(Cle::RimesAvec).ValeurListeChaine();
}
MotRechercheAvancee::TableRichesses const &MotRechercheAvanceeImpl::Richesses() const
{
    return Valeur(Cle::Richesses).ValeurRichesseRime();
}
nbk::ListeT<unsigned int> const &MotRechercheAvanceeImpl::NosMotsSurligner() const
{
    return Valeur(Cle::NosMotsSurligner).ValeurListeEntierss();
}
ValeurDynamiqueRechAvancee::TableRimesSyllabes const &MotRechercheAvanceeImpl::RimesSyllabes() const
{
    return Valeur(Cle::RimesSyllabes).ValeurTableEntierPhonAvecSepMots();
}

#define QUORVEL_LISTE_PAIRES(nom)                                                                                    \
    MotRechercheAvancee::ListePaires const &MotRechercheAvanceeImpl::nom() const                                     \
    {                                                                                                                \
        return Valeur(Cle::nom).ValeurLstPaireIdentEtiq();                                                           \
    }
QUORVEL_LISTE_PAIRES(Domaines)
QUORVEL_LISTE_PAIRES(NiveauxDeLangue)
QUORVEL_LISTE_PAIRES(LanguesOrigines)
QUORVEL_LISTE_PAIRES(Rectifications)
QUORVEL_LISTE_PAIRES(TypeTraduction)
QUORVEL_LISTE_PAIRES(ContextesPositifNegatif)
QUORVEL_LISTE_PAIRES(PaysOrigine)
QUORVEL_LISTE_PAIRES(LangueEncyclopedique)
QUORVEL_LISTE_PAIRES(Monnaie)
#undef QUORVEL_LISTE_PAIRES

#define QUORVEL_PAIRE(nom)                                                                                           \
    MotRechercheAvancee::PaireIdentEtiq const &MotRechercheAvanceeImpl::nom() const                                  \
    {                                                                                                                \
        return Valeur(Cle::nom).ValeurPaireIdentEtiq();                                                              \
    }
QUORVEL_PAIRE(Nombre)
QUORVEL_PAIRE(Genre)
QUORVEL_PAIRE(InfoMotComposay)
QUORVEL_PAIRE(InfoMotContient)
QUORVEL_PAIRE(InfoAnagramme)
#undef QUORVEL_PAIRE

MotRechercheAvancee::TripletIdentEtiqNombre const &MotRechercheAvanceeImpl::Population() const
{
    return Valeur(Cle::Population).ValeurTupleIdentEtiqValNum();
}
MotRechercheAvancee::TripletIdentEtiqNombre const &MotRechercheAvanceeImpl::Superficie() const
{
    return Valeur(Cle::Superficie).ValeurTupleIdentEtiqValNum();
}

void MotRechercheAvanceeImpl::MetsRimes(EnsembleRimes const &rimes)
{
    MetsValeur(Cle::Rimes, ValeurDynamiqueRechAvancee(rimes));
}

// ---- The written form ----

nbk::ChaineN MotRechercheAvanceeImpl::Prefixe() const
{
    if (longueurPrefixe == 0 || longueurPrefixe >= forme.Longueur())
        return {};
    return forme.SousChaine(0, longueurPrefixe);
}

nbk::ChaineN MotRechercheAvanceeImpl::Suffixe() const
{
    if (longueurSuffixe == 0 || longueurSuffixe >= forme.Longueur())
        return {};
    return forme.SousChaine(forme.Longueur() - longueurSuffixe, longueurSuffixe);
}

nbk::ChaineN const &MotRechercheAvanceeImpl::FormeSansAffixe() const
{
    std::size_t const affixes = std::size_t{longueurPrefixe} + longueurSuffixe;
    if (affixes == 0 || affixes >= forme.Longueur())
        return forme;
    formeSansAffixe_ = forme.SousChaine(longueurPrefixe, forme.Longueur() - affixes);
    return formeSansAffixe_;
}

// ---- Texts and keys ----

nbk::ChaineN MotRechercheAvanceeImpl::DonneDomaineEtiquetteComplet() const
{
    nbk::ChaineN r(u" ");
    for (auto const &domaine : Domaines()) {
        r.AjouteFin(domaine.second);
        r.AjouteFin(nbk::ChaineN(u" "));
    }
    return r;
}

nbk::ChaineN const &MotRechercheAvanceeImpl::Definition(ContextePerso const &contexte, InterfaceRovavo *rovavo)
{
    if (!descriptionCalculee) {
        description = DonneDefinitionMot(contexte, rovavo);
        descriptionCalculee = true;
    }
    return description;
}

nbk::ChaineN const &MotRechercheAvanceeImpl::Definition(SourceDefinitionsRA &source)
{
    if (!descriptionCalculee) {
        description = CalculeurDefinitionSensRechercheAvancee::Partagee()->DonneDefinition(source, *this);
        descriptionCalculee = true;
    }
    return description;
}

nbk::ChaineN const &MotRechercheAvanceeImpl::Historique(ContextePerso const &contexte, InterfaceRovavo *rovavo)
{
    ListePaires const &origines = LanguesOrigines();
    if (origines.size() == 0 || (origines.size() == 1 && origines[0].first == nbk::ChaineN(u"aucune")))
        return Definition(contexte, rovavo);
    // An unknown origin is a history of its own: the dictionary's summary must not
    // replace it.
    if (origines.size() == 1 && origines[0].first == nbk::ChaineN(u"autre")) {
        description = Localiser(contexte, ChaineLocalisable("étymologie inconnue", "", "Ling"));
        descriptionCalculee = true;
        return description;
    }
    if (historiqueEnCache)
        return description;
    description = DonneResumeMot(contexte, rovavo, kResumeHistorique);
    if (description.EstVide())
        description = Localiser(contexte, ChaineLocalisable("aucune étymologie", "", "Ling"));
    descriptionCalculee = true;
    return description;
}

UniChaine MotRechercheAvanceeImpl::DonneClePrimaire(eTypClePrimaireMotResultat type, nbk::ChaineN const &graphie) const
{
    return FormePourCle(*this, graphie).DonneClePrimaire(type);
}

IdentificateurMotUniversel MotRechercheAvanceeImpl::DonneIdentificateurMot(nbk::ChaineN const &graphie,
                                                                          bool sansExpression) const
{
    unsigned int type = noMotHote != 0 ? 3 : 0;
    unsigned int parent = noMotHote;
    if (sansExpression && noMotHote != 0 && indexExpression == kSansExpression) {
        type = 0;
        parent = 0;
    }
    return IdentificateurMotUniversel(langue, identDico, noMot, static_cast<unsigned int>(categ.first),
                                      DonneCategPourEntreposageExterne(), UniChaine(graphie), UniChaine(Prefixe()),
                                      UniChaine(Suffixe()), UniChaine(), type, parent, {});
}

// ---- Rhymes ----

bool MotRechercheAvanceeImpl::EstMotAExploser() const
{
    return PossedeValDyn(Cle::RimesSyllabes) && RimesSyllabes().size() > 1 && RimesAvec().size() == 1;
}

void MotRechercheAvanceeImpl::DonnePhonetiqueSyllabee(nbk::ChaineN const &phonetique,
                                                      nbk::ChaineN const &phonetiqueFichier,
                                                      nbk::ListeT<std::pair<nbk::ChaineN, nbk::ChaineN>> &sortie) const
{
    nbk::ListeT<nbk::ChaineN> const syllabes = SyllabesPhonetique(phonetique);
    nbk::ChaineN const fichier = FichierSonPhonetique(phonetiqueFichier);
    for (auto const &syllabe : syllabes)
        sortie.Ajoute({syllabe, fichier});
}

// ---- Neutral answers of the language-specific operations ----

UniChaine MotRechercheAvanceeImpl::DonneCategPourEntreposageExterne() const { return {}; }
void MotRechercheAvanceeImpl::RemplisDomaineMotsResultats(ContextePerso const &, rdico::InfoFormeDico const *,
                                                          ResultatsRechercheAvanceePriveeCommun *)
{
}
void MotRechercheAvanceeImpl::RemplisNiveauDeLangueMotsResultats(ContextePerso const &, rdico::InfoFormeDico const *,
                                                                 ResultatsRechercheAvanceePriveeCommun *)
{
}
void MotRechercheAvanceeImpl::RemplisGraphieRectifieeMotsResultats(ContextePerso const &,
                                                                   rdico::InfoFormeDico const *,
                                                                   ResultatsRechercheAvanceePriveeCommun *)
{
}
bool MotRechercheAvanceeImpl::Rectifie(ContextePerso const &, nbk::ChaineN const &, nbk::ChaineN &) const
{
    return false;
}
unsigned char MotRechercheAvanceeImpl::DonneFlexionPourVerbe(unsigned char const *, unsigned char flexion) const
{
    return flexion;
}
bool MotRechercheAvanceeImpl::EstPluriel(rdico::InfoFormeDico const *) const { return false; }
bool MotRechercheAvanceeImpl::EstSingulier(rdico::InfoFormeDico const *) const { return false; }
bool MotRechercheAvanceeImpl::EstInvariable(rdico::InfoFormeDico const *) const { return false; }
bool MotRechercheAvanceeImpl::EstMasculin(rdico::InfoFormeDico const *) const { return false; }
bool MotRechercheAvanceeImpl::EstFeminin(rdico::InfoFormeDico const *) const { return false; }
bool MotRechercheAvanceeImpl::EstEpicene(rdico::InfoFormeDico const *) const { return false; }
MotRechercheAvanceeImpl::ValeursParCritere
MotRechercheAvanceeImpl::DonneValeursRime(rdico::InfoFormeDico const *, ResultatsRechercheAvanceePriveeGenerique *)
{
    return ValeursParCritere();
}
void MotRechercheAvanceeImpl::CompleteCategGrammaticale(rdico::InfoFormeDico const *) {}
int MotRechercheAvanceeImpl::DonneCategGrammaticale(rdico::InfoFormeDico const *) const { return 0; }
bool MotRechercheAvanceeImpl::PossedeEtymologie(rdico::InfoFormeDico const *) const { return false; }
nbk::ChaineN MotRechercheAvanceeImpl::ConvertisPhonetiqueRime(nbk::ChaineN const &phonetique) const
{
    return phonetique;
}
nbk::ListeT<unsigned int> MotRechercheAvanceeImpl::NbSyllabesPhonetique(nbk::ChaineN const &) const { return nbk::ListeT<unsigned int>(); }
nbk::ListeT<nbk::ChaineN> MotRechercheAvanceeImpl::SyllabesPhonetique(nbk::ChaineN const &) const { return nbk::ListeT<nbk::ChaineN>(); }
nbk::ChaineN MotRechercheAvanceeImpl::FichierSonPhonetique(nbk::ChaineN const &) const { return {}; }
std::unique_ptr<dicophono::ConvertisseurPhonetique>
MotRechercheAvanceeImpl::CreeConvertisseurPhonetique(ContextePerso const &) const
{
    return nullptr;
}
void MotRechercheAvanceeImpl::NormalisePhonetique(nbk::ChaineN &) const {}

nbk::ChaineN MotRechercheAvanceeImpl::DonneResumeMot(ContextePerso const &contexte, InterfaceRovavo *rovavo,
                                                     int type) const
{
    rdico::InterfaceRechercheDico *dico = contexte.DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(identDico);
    if (dico == nullptr)
        return {};
    return dico->DonneResume(langue, rovavo, noMot, static_cast<ResumesDicos::eTypeDictionnaire>(type), false, 0);
}

nbk::ChaineN MotRechercheAvanceeImpl::DonneDefinitionMot(ContextePerso const &, InterfaceRovavo *rovavo)
{
    std::unique_ptr<SourceDefinitionsRA> source = CreeSourceDefinitionsRA(rovavo, langue);
    if (!source)
        return {};
    return CalculeurDefinitionSensRechercheAvancee::Partagee()->DonneDefinition(*source, *this);
}
