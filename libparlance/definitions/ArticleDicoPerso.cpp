// The definitions article of a personal-dictionary word: the analyser's
// definitions generator for the word result, the word as its headword, marked as
// coming from a personal dictionary (read-only or not), the words it translates
// and that translate it, one definition level per sense of the entry's
// definition in the word's language, each sense cleaned of any markup but the
// few kept tags (the definition is what an imported or shared dictionary holds),
// its inflected forms in the column, and a quick search of its anagrams.
// Installed into the personal-dictionary store when the library loads.

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/ConstructeursRequetes.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// The entry's category numbers the article reads: the common noun, the proper
// noun.
constexpr uint32_t kCategNomCommun = 1;
constexpr uint32_t kCategNomPropre = 6;
// The anagram look-up of the quick search: accents ignored, proper nouns kept.
constexpr unsigned kOptionsAnagrammes = 33;

// The inflected forms a kind row describes, with the tag the column writes.
struct TypeFlexion {
    uint8_t type;
    char16_t const *identifiant;
    char const *etiquette;
    char const *etiquetteNom;
};
constexpr TypeFlexion kTypesFlexion[] = {
    {1, u"ms", "masculin singulier", "singulier"},
    {2, u"mp", "masculin pluriel", "pluriel"},
    {3, u"fs", "féminin singulier", "singulier"},
    {4, u"fp", "féminin pluriel", "pluriel"},
};

using CleMot = std::pair<nbk::ChaineN, int32_t>;

// Appends the word to the article's translations once.
void AjouteTraduction(XMLGenerateurDefinitionsImpl &generateur, std::set<CleMot> &vus, InterfaceRovavo *interface,
                      InterfaceRovavo_MotResultat const &mot)
{
    if (!vus.emplace(mot.IdentDico(), mot.NoMot()).second)
        return;
    generateur.PreteAutresHomographes().emplace_back(interface, mot, 0);
    generateur.MetsATraductions(true);
}

// The words whose translation the word is, then the entry's own translations,
// each found again from its encoded fragment (one that designates nothing is
// left out).
void AjouteTraductions(XMLGenerateurDefinitionsImpl &generateur, InterfaceRovavoImpl &analyseur,
                       InterfaceRovavo_MotResultat const &mot, rdico::InfoFormeCanoniqueDicoPerso const &entree)
{
    std::set<CleMot> vus;
    InterfaceRovavoImpl::CleTraduction const cle(mot.IdentDico(), static_cast<unsigned int>(mot.NoMot()));
    for (std::unique_ptr<InterfaceRovavo_MotResultat> const &source :
         analyseur.DonneMotsAyantCommeTraduction(cle, false, nullptr))
        if (source)
            AjouteTraduction(generateur, vus, &analyseur, *source);
    for (IdentificateurMotUniversel const &traduction : entree.Traductions()) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const cible(
            analyseur.MotResultatAvecFragmentEncoday(traduction.FragmentEncoday(), nullptr, false, true));
        if (cible)
            AjouteTraduction(generateur, vus, &analyseur, *cible);
    }
}

// One row per inflected form the generator describes, sorted by kind; forms all
// written alike give the single row of an invariable word.
void AjouteMorphologie(XMLGenerateurDefinitionsImpl &generateur, InterfaceRovavo_MotResultat const &mot,
                       rdico::InfoFormeCanoniqueDicoPerso const &entree)
{
    using Morphologie = XMLGenerateurDefinitionsImpl::Morphologie;
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    UniChaine const reference(entree.Forme());
    XMLGenerateurDefinitionsImpl::MorphologieGlobal &morphologie = generateur.morphologie;
    for (rdico::InfoFormeFlechieDicoPerso const &flexion : entree.FormesFlechies()) {
        std::shared_ptr<DescripteurMorpho> descripteur = generateur.DescripteurFlexionDicoPerso(flexion.Type());
        if (!descripteur || flexion.Forme().EstVide())
            continue;
        auto morpho = std::make_shared<Morphologie>(UniChaine(flexion.Forme()), &morphologie, 0, 0, 0);
        morpho->descripteur = std::move(descripteur);
        morpho->Init(reference, impl, false);
        morphologie.AjouteMorpho(std::move(morpho));
    }
    morphologie.TriListe();
    if (morphologie.EstInvariable()) {
        auto unique = std::make_shared<Morphologie>(morphologie.morphos.Premier()->forme, &morphologie, 0, 0, 0);
        unique->descripteur = generateur.DescripteurInvariable();
        morphologie = XMLGenerateurDefinitionsImpl::MorphologieGlobal();
        morphologie.AjouteMorpho(std::move(unique));
        generateur.afficheMorphoUnique = true;
    }
}

// The quick search of the canonical form's anagrams in the word's language,
// when the form has some besides itself.
void AjouteAnagrammes(XMLGenerateurDefinitionsImpl &generateur, InterfaceRovavo &interface,
                      rdico::InfoFormeCanoniqueDicoPerso const &entree, eLangue langue)
{
    UniChaine const forme(entree.Forme());
    int const bit = static_cast<int>(langue);
    if (forme.EstVide() || bit <= 0 || bit >= 32)
        return;
    unsigned const masque = 1u << bit;
    int nbResultats = 0;
    int nbFormes = 0;
    interface.DonneListeAnagrammes(forme, kOptionsAnagrammes, false, nullptr, nbResultats, nbFormes, masque, nullptr);
    if (nbResultats <= 1)
        return;
    CritereRechercheAvancee::TableOptionsRequete options;
    options[rdico::BitsLanguesActives] = masque;
    CritereRechercheAvancee::TableOptionsAffichage affichage;
    std::shared_ptr<CritereRechercheAvancee> const critere =
        CritereRechercheAvanceAnagrammes(interface.DonneContextePerso(), UniChaine(forme).NettoieHTML(), false,
                                         options, affichage);
    if (!critere)
        return;
    Impl::EntreeRechercheRapide entreeRecherche;
    entreeRecherche.nom = static_cast<UniChaine>(
        Localiser(interface.DonneContextePerso(), langue, ChaineLocalisable("Anagrammes de", "", "LingL")));
    entreeRecherche.nomAbregay = entreeRecherche.nom;
    entreeRecherche.mot = forme;
    entreeRecherche.lien = critere->SerialiseDansChaineAvecOptions(options, affichage);
    entreeRecherche.type = Impl::rrAnagrammes;
    generateur.recherchesRapides.push_back(std::move(entreeRecherche));
}

XMLGenerateurOuvrageImpl *ArticleDicoPerso(InterfaceRovavo_MotResultat *mot,
                                           rdico::InfoFormeCanoniqueDicoPerso const &entree,
                                           rdico::InterfaceRechercheDico &dictionnaire, InterfaceRovavo *interface,
                                           InterfaceRovavoML *, int type)
{
    auto *analyseur = dynamic_cast<InterfaceRovavoImpl *>(interface);
    if (type != 0 || mot == nullptr || analyseur == nullptr)
        return nullptr;
    std::unique_ptr<XMLGenerateurDefinitionsImpl> generateur(
        analyseur->DonneGenerateurDefImpl(mot, ParametresLien()));
    if (!generateur)
        return nullptr;
    eLangue const langue = mot->DonneLangue();
    generateur->vedetteEstNom = entree.Categ() == kCategNomCommun || entree.Categ() == kCategNomPropre;
    auto const *dicoPerso = dynamic_cast<rdico::RechercheDicoPerso const *>(&dictionnaire);
    generateur->dicoPersoLectureSeule = dicoPerso != nullptr && dicoPerso->EstEnLectureSeule();
    generateur->MetsPageDicoPerso(true);
    generateur->MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(interface, *mot, 0), false);
    AjouteTraductions(*generateur, *analyseur, *mot, entree);
    generateur->vedetteEstVerbe = entree.EstVerbe();
    generateur->estDicoPerso = true;
    for (UniChaine const &sens : rdico::SensDefinitionDicoPerso(interface->DonneContextePerso(), entree, langue)) {
        XMLGenerateurDefinitionsImpl::Niveau &niveau = generateur->AjouteDefinition();
        niveau.texte = sens;
    }
    AjouteMorphologie(*generateur, *mot, entree);
    AjouteAnagrammes(*generateur, *interface, entree, langue);
    generateur->ConsolideStruct();
    generateur->CalculeCardinalites();
    return generateur.release();
}

// The store asks for articles through this builder.
struct Installation {
    Installation() { rdico::MetsConstructeurArticleDicoPerso(&ArticleDicoPerso); }
} const gInstallation;

} // namespace

std::shared_ptr<DescripteurMorpho> Impl::DescripteurFlexionDicoPerso(uint8_t type)
{
    // A verb's forms are its conjugation, which the conjugation work shows.
    if (vedetteEstVerbe)
        return nullptr;
    bool const anglais = PreteMotHomographe().DonneLangue() == eLangue::Anglais;
    for (TypeFlexion const &t : kTypesFlexion) {
        if (t.type != type)
            continue;
        // English inflects by number only.
        if (anglais && type > 2)
            return nullptr;
        auto descripteur = std::make_shared<DescripteurMorpho>();
        descripteur->noType = type;
        descripteur->identifiant = UniChaine(t.identifiant);
        // A noun has one gender: its forms are told apart by number.
        descripteur->etiquette = LocaliseLing(vedetteEstNom || anglais ? t.etiquetteNom : t.etiquette,
                                              "Étiquette d'une forme fléchie de la vedette");
        descripteur->etiquetteSimple = descripteur->etiquette;
        descripteur->etiquetteLongue = descripteur->etiquette;
        return descripteur;
    }
    return nullptr;
}

std::shared_ptr<DescripteurMorpho> Impl::DescripteurInvariable()
{
    auto descripteur = std::make_shared<DescripteurMorpho>();
    descripteur->identifiant = UniChaine(u"inv");
    descripteur->etiquette =
        LocaliseLing("invariable", "Étiquette de la forme unique d'un mot dont toutes les formes s'écrivent de même");
    descripteur->etiquetteSimple = descripteur->etiquette;
    descripteur->etiquetteLongue = descripteur->etiquette;
    return descripteur;
}
