/*
 * Turns a headword into a page of synonyms or antonyms and answers the links followed in it.
 * Taking a word makes a generator through PrepareContenu and CreeGenerateur, which the two derived
 * classes point at different results of one engine call; the count and the page text are both read
 * from a generator. A refresh stores the text in the page member and hands the controller to its
 * owner. Followed links either set the chosen synonym and show it in the definitions controller,
 * or queue a script for the page. The highlight and the synonym's fragment travel through the
 * saved states.
 */
#include "Quorvel/dictionaries/CtrlSynonymesAntonymes.h"

#include <QString>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

std::optional<UniChaine> Parametre(ParametresLien const &parametres, char const *nom)
{
    return TrouveValeurParametreDeLien(parametres, std::string(nom));
}

int32_t NbQuOnAffiche(XMLGenerateurSynonymes *generateur)
{
    auto *const propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(generateur);
    return propre ? propre->DonneNbElementQuOnAffiche() : 0;
}

UniChaine PageDe(XMLGenerateurSynonymes *generateur)
{
    auto *const propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(generateur);
    return propre ? propre->DonneHTML(2) : UniChaine();
}

} // namespace

// ---- CtrlSynonymesAntonymes ----

CtrlSynonymesAntonymes::CtrlSynonymesAntonymes(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
}

CtrlSynonymesAntonymes::~CtrlSynonymesAntonymes()
{
    *vivant = false;
}

UniChaine CtrlSynonymesAntonymes::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlSynonymesAntonymes::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, typeOuvrageMoteur, nombre, EstAccesControle(), langue);
}

// A given headword keeps the number -1 and is titled as it stands; an empty one is replaced by the
// list of forms, with the selection number. When that list is empty too, the title is the work's
// bare name, and without a context it is the text alone.
UniChaine CtrlSynonymesAntonymes::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = -1;
    UniChaine texte = vedette;
    if (vedette.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, typeOuvrageMoteur, nombre, EstAccesControle(), texte,
                                              langueAffichage, false);
}

bool CtrlSynonymesAntonymes::RafraichisSiNecessaire()
{
    return RafraichisCommun();
}

bool CtrlSynonymesAntonymes::RafraichisCommun()
{
    if (!EstARafraichir())
        return false;
    if (auto *const propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(generateur.get())) {
        propre->MetsChaineASurligner(surlignage);
        page = PageDe(generateur.get());
    } else {
        page = UniChaine();
    }
    // The mark falls before the owner is told: if AfficheOuvrage asks for a refresh in turn, it
    // finds nothing to do instead of coming back here.
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlSynonymesAntonymes::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    nbResultats = -1;
    MarqueARafraichir();
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    // The clone is made before the old word or the chosen synonym is freed, so mot may point to
    // either of them. The caller keeps its own object.
    if (mot)
        motCourant.reset(mot->Clone());
    else
        motCourant.reset();
    // PrepareAvecOptions leaves the generator as it was when there is no word, so the old one must
    // go here or its page would outlive its headword.
    generateur.reset();
    mots.clear();
    synonymeChoisi.reset();
    // The kept count belongs to the former headword. The flag must be down before
    // CalculeNbResultats, which must itself follow PrepareContenu because it may read the count
    // from the new generator.
    nbParDefautConnu = false;
    PrepareContenu();
    CalculeNbResultats();
}

// Sets two things: accesControle, read again from the current generator at each call, and the
// count, made once per headword and copied from nbParDefaut afterwards. With no word or no engine
// the count becomes a known 0, which replaces the -1 that PrendsMot left.
void CtrlSynonymesAntonymes::CalculeNbResultats()
{
    auto *const propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(generateur.get());
    accesControle = propre ? propre->AContenuSansCensure() : false;
    if (!nbParDefautConnu) {
        nbParDefaut = 0;
        InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
        // Empty options are the default ones, so a synonyms page with 14 entries gives 14 without
        // a second generator. An antonyms page is made with widened options and so takes the other
        // branch, as does a synonyms page with options set.
        if (propre && DonneTypeOuvrage() == QorvDefs::kDicoSynonymes && options.begin() == options.end()) {
            // The page is made with the default options already: its count is
            // the one asked for.
            nbParDefaut = propre->DonneNbElementQuOnAffiche();
        } else if (mot && interface) {
            PreferencesOuvrage prefs;
            interface->MetsPrefsOuvrageConseillees(mot, prefs);
            std::unique_ptr<XMLGenerateurSynonymes> const frais(CreeGenerateur(prefs, OptionsAffichageSynonymes()));
            nbParDefaut = NbQuOnAffiche(frais.get());
        }
        nbParDefautConnu = true;
    }
    nbResultats = nbParDefaut;
}

// Leaves the generator untouched when the word or the engine is missing. Otherwise the engine
// first fills the preferences it advises for this word, and the generator built from them replaces
// the old one, possibly by null.
void CtrlSynonymesAntonymes::PrepareAvecOptions(OptionsAffichageSynonymes const &optionsPage)
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || !interface)
        return;
    PreferencesOuvrage prefs;
    interface->MetsPrefsOuvrageConseillees(mot, prefs);
    generateur.reset(CreeGenerateur(prefs, optionsPage));
}

void CtrlSynonymesAntonymes::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                                           UniChaine const &, int)
{
    mots.assign(1, texte);
    if (mot)
        synonymeChoisi.reset(mot->Clone());
}

InterfaceRovavo_MotResultat const *CtrlSynonymesAntonymes::DonneMotResultatSelectionne() const
{
    return synonymeChoisi.get();
}

UniChaine CtrlSynonymesAntonymes::DonneDonneesEtat()
{
    return page;
}

UniChaine CtrlSynonymesAntonymes::DonneContenuTexte()
{
    return generateur ? PageDe(generateur.get()) : UniChaine();
}

// A word the engine can identify is left to the base class; otherwise the text itself becomes the
// sole form. Without a headword both outputs stay as the caller set them.
void CtrlSynonymesAntonymes::IdentifieMotCourantDansContexte(int &index, std::vector<UniChaine> &formes)
{
    InterfaceRovavo_MotResultat const *const vedette = DonneMotResultat();
    if (!vedette)
        return;
    // Without a selected text, the synonym the user clicked is the word to
    // put back in the text.
    UniChaine const texte =
        DonnePremierMot().EstVide() && synonymeChoisi && !synonymeChoisi->EstVide() ? synonymeChoisi->ChaineMot()
                                                                                  : DonnePremierMot();
    std::unique_ptr<InterfaceRovavo_MotResultat> trouve;
    InterfaceRovavo_MotResultat const *candidat = synonymeChoisi.get();
    if (!candidat && interface && !texte.EstVide()) {
        // One bit stands for the language. The remainder keeps the shift under 32, from which
        // point shifting a 32-bit value is undefined: language 1 gives 2, and so would 33.
        unsigned const masque = 1u << (static_cast<unsigned>(DonneLangue()) % 32u);
        trouve.reset(interface->DonneMeilleurMotResultat(texte, masque));
        candidat = trouve.get();
    }
    // The candidate serves only with a non-zero word number and a spelling that is exactly the
    // text; a synonym chosen earlier for another text fails this last test.
    if (candidat && !candidat->EstVide() && candidat->NoMot() != 0 && candidat->ChaineMot() == texte) {
        CtrlDictionnaires::IdentifieMotDansContexte(candidat, index, formes);
        return;
    }
    auto const *const propre = dynamic_cast<XMLGenerateurSynonymesImpl const *>(generateur.get());
    // With a text to place, or when the generator does not ask for the headword to be checked
    // against its inflections, one form is enough and index 0 is that form. The base class gets
    // the headword just when there is no text and the check is wanted.
    if (!propre || !propre->DoitVerifierSiVedetteDansListeFlexions() || !texte.EstVide()) {
        formes.assign(1, texte.EstVide() ? DonneVedetteAffichee() : texte);
        index = 0;
        return;
    }
    CtrlDictionnaires::IdentifieMotDansContexte(vedette, index, formes);
}

bool CtrlSynonymesAntonymes::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    switch (action) {
    case kActionSynonyme:
    case kActionContenuConnexe: {
        std::optional<UniChaine> const fragment =
            Parametre(parametres, action == kActionSynonyme ? "fragment" : "leFragment");
        if (fragment) {
            fragmentSynonyme = *fragment;
            // A link without a fragment leaves the previous choice alone, while an empty fragment
            // clears it, so the pane falls back on the headword.
            synonymeChoisi.reset(interface && !fragment->EstVide()
                                     ? interface->MotResultatAvecFragmentEncoday(*fragment, nullptr, false, false)
                                     : nullptr);
        }
        std::optional<UniChaine> const multi = Parametre(parametres, "multimot");
        // Set again by each such link, so a phrase does not carry over to the next one; a missing
        // parameter or a value other than "vrai" means a single word.
        multiMot = multi && *multi == UniChaine(u"vrai");
        if (ctrlDefinitions) {
            ctrlDefinitions->MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
            MontreDefinitionSynonyme();
        }
        return true;
    }
    case kActionJavaScriptMajDynamique: {
        // The page's "more" request names no generator: the work's own answers
        // it, for the headword it shows; a request that names one goes to the
        // engine's related content.
        UniChaine reponse;
        if (generateur && motCourant && !motCourant->EstVide() && interface) {
            ParametresLien copie = parametres;
            reponse = generateur->GenereJavaScriptMiseAJourDynamique(motCourant.get(), interface.get(), copie);
        }
        ContextePerso const *const contexte = DonneContextePerso();
        if (reponse.EstVide() && contexte)
            reponse = libparlance::DonneJavaScriptMiseAJourDynamique(*contexte, parametres);
        // The answer is data for the page's script, read there with
        // JSON.parse: it travels as one string literal, never as script text.
        if (!reponse.EstVide())
            EnvoieScriptPlusTard(UniChaine(QStringLiteral("QuorvelSynonymes.recoisSousSyns(%1);")
                                               .arg(OutilsAfficheurHtml::LitteralJavaScript(QString(reponse)))));
        return true;
    }
    default:
        return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
    }
}

void CtrlSynonymesAntonymes::EnvoieScriptPlusTard(UniChaine const &script)
{
    std::weak_ptr<bool> const temoin = vivant;
    if (nbk::FileOperations *const file = nbk::FileOperations::Principale())
        file->LanceBlocOperation([this, temoin, script] {
            // The block runs after the call that queued it has returned. The flag must be tested
            // before proprietaire, which is read through this and is gone with the controller.
            std::shared_ptr<bool> const encore = temoin.lock();
            if (encore && *encore && proprietaire)
                proprietaire->ExecuteJavaScript(this, script);
        });
}

void CtrlSynonymesAntonymes::MontreDefinitionSynonyme()
{
    if (!ctrlDefinitions)
        return;
    UniChaine const premier = DonnePremierMot();
    // A phrase chosen in the page is defined as a locution of the headword; a
    // single word by its own article, which is what the pane is for.
    if (multiMot && !premier.EstVide() && synonymeChoisi)
        ctrlDefinitions->PrendsLocution(DonneMotResultat(), premier, synonymeChoisi.get());
    else if (synonymeChoisi)
        ctrlDefinitions->PrendsMot(synonymeChoisi.get(), UniChaine());
    else
        ctrlDefinitions->PrendsMot(DonneMotResultat(), UniChaine());
    ctrlDefinitions->RafraichisSiNecessaire();
}

void CtrlSynonymesAntonymes::MetsOptionsAffichageSynonymes(OptionsAffichageSynonymes const &nouvelles, bool avecPage)
{
    // The generator is remade in both cases; avecPage decides whether its text is rendered now.
    // The count is left alone, since it does not depend on these options.
    options = nouvelles;
    PrepareContenu();
    if (DonneMotResultat() && avecPage)
        page = PageDe(generateur.get());
}

bool CtrlSynonymesAntonymes::EstMultiMot() const
{
    return multiMot;
}

// ---- CtrlSynonymes ----

CtrlSynonymes::CtrlSynonymes(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlSynonymesAntonymes(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageSynonymes;
}

CtrlSynonymes::~CtrlSynonymes() = default;

QorvDefs::eTypeDictionnaire CtrlSynonymes::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoSynonymes;
}

uint16_t CtrlSynonymes::DonneInfoResume() const
{
    return 80;
}

void CtrlSynonymes::PrepareContenu()
{
    PrepareAvecOptions(options);
}

bool CtrlSynonymes::RafraichisSiNecessaire()
{
    if (EstARafraichir())
        CalculeNbResultats();
    return RafraichisCommun();
}

XMLGenerateurSynonymes *CtrlSynonymes::CreeGenerateur(PreferencesOuvrage const &prefs,
                                                      OptionsAffichageSynonymes const &optionsPage)
{
    XMLGenerateurSynonymes *resultat = nullptr;
    // One engine call serves both works: the first result is for synonyms and the second for
    // antonyms, with null in the place that is not wanted. The result starts null, so no engine
    // means no generator.
    if (interface)
        interface->DonneGenerateurSynAnt(DonneMotResultat(), true, &resultat, nullptr, prefs, optionsPage);
    return resultat;
}

// Chaines[0] and the word number come from the definitions controller, not from this one, and keep
// their initial values when it has no word. RetablisEtat reads the highlight and the fragment back
// by the same indexes, 1 and 2.
EtatAbstrait *CtrlSynonymes::CreeEtat()
{
    auto *const etat = new EtatSynonymes();
    if (ctrlDefinitions)
        if (InterfaceRovavo_MotResultat const *const defini = ctrlDefinitions->DonneMotResultat()) {
            etat->Chaines[0] = defini->ChaineMot();
            etat->NoMotSelection = defini->NoMot();
        }
    etat->Chaines[1] = surlignage;
    etat->Chaines[2] = fragmentSynonyme;
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlSynonymes::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const synonymes = dynamic_cast<EtatSynonymes const *>(etat)) {
        surlignage = synonymes->Chaines[1];
        fragmentSynonyme = synonymes->Chaines[2];
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
    MarqueARafraichir();
}

EtatAbstrait *CtrlSynonymes::CreeEtatPourLien(ParametresLien const &parametres)
{
    auto *const etat = new EtatSynonymes();
    etat->TypeDictionnaire = QorvDefs::kDicoSynonymes;
    // A "mot" parameter wins over the others and yields a plain text search: mot=chat with
    // langue=fr searches in French, and a language other than "fr" counts as English. Without
    // langue the search option stays as constructed.
    if (std::optional<UniChaine> const mot = Parametre(parametres, "mot")) {
        UniChaine texte = *mot;
        etat->ChaineCourante = texte.NettoieBlancs();
        if (std::optional<UniChaine> const langue = Parametre(parametres, "langue")) {
            etat->OptionRecherche = InterfaceRovavo_OptionRecherche();
            etat->OptionRecherche.Langue = *langue == UniChaine(u"fr") ? eLangue::Francais : eLangue::Anglais;
        }
        return etat;
    }
    std::unique_ptr<InterfaceRovavo_MotResultat> fait;
    InterfaceRovavo_MotResultat const *motLien = DonneMotResultat();
    // The fragment displaces the headword even if it leads to no word: motLien is then null and
    // the state carries just its dictionary type. fait owns the word made here, whereas the
    // headword is borrowed.
    if (std::optional<UniChaine> const fragment = Parametre(parametres, "fragment")) {
        fait.reset(MotResultatPourFragment(*fragment));
        motLien = fait.get();
    }
    if (motLien) {
        etat->FragmentEncoday = motLien->DonneFragmentEncoday(false);
        etat->IdFlexion = motLien->DonneClePrimaire(kClePrimaireFormeFlechie);
        etat->ChaineCourante = motLien->ChaineMot();
        if (std::optional<UniChaine> const surligner = Parametre(parametres, "surligner"))
            etat->Chaines[1] = *surligner;
    }
    return etat;
}

// ---- CtrlAntonymes ----

CtrlAntonymes::CtrlAntonymes(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlSynonymesAntonymes(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageAntonymes;
}

CtrlAntonymes::~CtrlAntonymes() = default;

QorvDefs::eTypeDictionnaire CtrlAntonymes::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoAntonymes;
}

OptionsAffichageSynonymes CtrlAntonymes::OptionsAntonymes()
{
    OptionsAffichageSynonymes toutes;
    toutes[kOptionAffichageSynsIntensite] = kOptionAffichageSynsIntensiteToute;
    toutes[kOptionAffichageSynsMarque] = kOptionAffichageSynsMarqueToute;
    return toutes;
}

void CtrlAntonymes::PrepareContenu()
{
    PrepareAvecOptions(OptionsAntonymes());
}

XMLGenerateurSynonymes *CtrlAntonymes::CreeGenerateur(PreferencesOuvrage const &prefs,
                                                      OptionsAffichageSynonymes const &optionsPage)
{
    XMLGenerateurSynonymes *resultat = nullptr;
    if (interface)
        interface->DonneGenerateurSynAnt(DonneMotResultat(), true, nullptr, &resultat, prefs, optionsPage);
    return resultat;
}

EtatAbstrait *CtrlAntonymes::CreeEtat()
{
    auto *const etat = new EtatAntonymes();
    etat->Chaines[1] = surlignage;
    etat->Chaines[2] = fragmentSynonyme;
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlAntonymes::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const antonymes = dynamic_cast<EtatAntonymes const *>(etat)) {
        surlignage = antonymes->Chaines[1];
        fragmentSynonyme = antonymes->Chaines[2];
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
    MarqueARafraichir();
}

EtatAbstrait *CtrlAntonymes::CreeEtatPourLien(ParametresLien const &parametres)
{
    auto *const etat = new EtatAntonymes();
    // Without a fragment, or with one that leads to no word, the state is returned before its
    // dictionary type is written; it is not null, so the caller still has an object to own.
    std::optional<UniChaine> const fragment = Parametre(parametres, "fragment");
    if (!fragment)
        return etat;
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(MotResultatPourFragment(*fragment));
    if (!mot)
        return etat;
    etat->TypeDictionnaire = QorvDefs::kDicoAntonymes;
    etat->FragmentEncoday = *fragment;
    etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    etat->ChaineCourante = mot->ChaineMot();
    if (std::optional<UniChaine> const surligner = Parametre(parametres, "surligner"))
        etat->Chaines[1] = *surligner;
    return etat;
}
