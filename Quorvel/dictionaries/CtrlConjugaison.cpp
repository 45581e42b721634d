/*
 * Makes the conjugation page of the current word and keeps its display choices. PrendsMot builds a
 * generator early to count the conjugations and parks it in generateurCompte;
 * RafraichisSiNecessaire takes it over, or makes another, renders the page and has the owner show
 * it. The option set is the shared state: generators are made from it, link actions merge into it,
 * and saved states copy it out and back. Code that changes an option must therefore drop
 * generateurCompte and mark the page for refresh, or tables made with the former options would be
 * shown. The phonetic and condensed choices also outlive the control, through the preferences.
 */
#include "Quorvel/dictionaries/CtrlConjugaison.h"

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

// The two choices kept in the group "bibliotheque" of the preferences.
bool LisPreference(char16_t const *cle, bool defaut)
{
    // The adapter is given the address of valeur, so it must be initialised first: without a Prefs
    // instance nothing writes to it and the default is what the caller gets.
    bool valeur = defaut;
    if (Prefs *const prefs = Prefs::Instance()) {
        Adaptateur1 racine;
        auto *const groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
        groupe->AjouteElement(new Adaptateur1(UniChaine(cle), &valeur, eTypeBooleen, 1, 0));
        racine.AjouteElement(groupe);
        prefs->LisAdaptateur(racine);
    }
    return valeur;
}

// Builds the same group and key tree as LisPreference, so that a value written here is found again
// there. Without a Prefs instance the choice is dropped silently and lasts no longer than the
// control.
void EcrisPreference(char16_t const *cle, bool valeur)
{
    Prefs *const prefs = Prefs::Instance();
    if (!prefs)
        return;
    Adaptateur1 racine;
    auto *const groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    groupe->AjouteElement(new Adaptateur1(UniChaine(cle), &valeur, eTypeBooleen, 1, 0));
    racine.AjouteElement(groupe);
    prefs->EcrisAdaptateur(racine);
}

// Sent by the conjugation window when the user changes the subject's gender;
// no link of a page gives it.
constexpr int kActionGenreSujet = 16;

// No-break and typographic spaces count as blanks too, so an abbreviated pronoun followed by
// U+00A0 is expanded like one followed by a plain space.
bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u202F' ||
           c == u'\u2009' || c == u'\u2007' || c == u'\u3000' || (c >= u'\u2000' && c <= u'\u200A');
}

} // namespace

CtrlConjugaison::CtrlConjugaison(IFenOuvrages *proprietaire) : CtrlDictionnaires(proprietaire)
{
    typeOuvrageMoteur = kOuvrageConjugaison;
    phonetique = LisPreference(u"conjPhonetique", false);
    // The engine preference is aligned with the stored choice here because BasculePhonetique later
    // flips the engine's value and adopts the result: if the two started out different, the first
    // toggle would appear to do nothing.
    if (PrefsLingPub *const prefs = DonnePrefs())
        prefs->MetsAffichePhonetiqueConj(phonetique);
    condensay = LisPreference(u"affichageCondensay", false);
    // The option set repeats the fields as unsigned flags, since the generators receive the
    // options and not the fields.
    options[kOptionConjugaisonAfficherPhonetique] = phonetique ? 1u : 0u;
    options[kOptionConjugaisonVariantePhonetique] = static_cast<unsigned>(variantePhonetique);
    options[kOptionConjugaisonEstCondensay] = condensay ? 1u : 0u;
}

CtrlConjugaison::~CtrlConjugaison() = default;

UniChaine CtrlConjugaison::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlConjugaison::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageConjugaison, nombre, false, langue);
}

UniChaine CtrlConjugaison::DonneTitrePage(UniChaine const &vedette, bool mode)
{
    // The header title of the tables on show comes first; the cast gives null when no generator
    // exists, and the title is then composed below.
    auto *const propre = dynamic_cast<XMLGenerateurOuvrageImpl *>(generateur.get());
    UniChaine titre = propre ? propre->DonneTitreXMLEntete() : UniChaine();
    if (titre.EstVide()) {
        // With a headword given, the count stays at -1; without one, the selection number and the
        // current word's own line take their place.
        int nombre = -1;
        UniChaine texte = vedette;
        if (vedette.EstVide()) {
            nombre = DonneNoSelection();
            texte = DonneListeFormesHtml(mode);
        }
        ContextePerso const *const contexte = DonneContextePerso();
        // With no text to name, the title falls back to the name of the work alone. With a text
        // but no engine context it stays empty.
        if (texte.EstVide())
            titre = DonneNomOuvrage(nombre);
        else if (contexte)
            titre = InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageConjugaison, nombre, EstAccesControle(),
                                                       texte, langueAffichage, false);
    }
    return titre;
}

UniChaine CtrlConjugaison::DonneTitreOuvrage(UniChaine const &vedette, eLangue langue)
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    // The count of 1 and the false access flag are fixed, so this title depends on the arguments
    // and the context, not on the word on show.
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageConjugaison, 1, false, vedette, langue, false);
}

QorvDefs::eTypeDictionnaire CtrlConjugaison::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoConjugaison;
}

// The caller owns the generator. Null means no current word, no engine interface, or a word the
// engine has no tables for, so each caller tests it. The options must be up to date before the
// call.
XMLGenerateurConjugaisons *CtrlConjugaison::NouveauGenerateur() const
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    return mot && interface ? interface->DonneGenerateurConjugaisons(mot, options) : nullptr;
}

UniChaine CtrlConjugaison::PageDe(XMLGenerateurConjugaisons *g) const
{
    if (!g)
        return UniChaine();
    // Variant 1 (a pane beside another work) has no header of its own.
    OptionsXSL const optionsPage(
        OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
        auxiliaireConj ? OptionsXSL::kSansEntete : OptionsXSL::kEnteteFixe,
        auxiliaireConj ? OptionsXSL::kPresentationDefautSecondaire : OptionsXSL::kPresentationDefautPrincipal,
        OptionsXSLAjustements(OptionsXSLAjustements::kAjustementsLinux),
        OptionsXSLJavaScript(OptionsXSLJavaScript::kJavaScriptSelectionQt |
                             OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText));
    return g->DonneXMLComplet(XMLGenerateurGenerique::tcConjugaisonTables, optionsPage);
}

// Returns true only when a new page was made. Leaving at the first test keeps the refresh mark, so
// a later call can still do the work once a word is there.
bool CtrlConjugaison::RafraichisSiNecessaire()
{
    if (!EstARafraichir() || !motCourant)
        return false;
    // The tables counted for this word with these options are the ones to
    // show: they are not made twice.
    std::unique_ptr<XMLGenerateurConjugaisons> compte = std::move(generateurCompte);
    // The old tables and page go before anything can fail, so an empty word or a missing generator
    // leaves an empty page rather than the previous verb's. The mark is cleared as well: a failure
    // is not tried again until something marks the page anew.
    generateur.reset();
    page = UniChaine();
    EffaceMarqueARafraichir();
    if (motCourant->EstVide())
        return false;
    generateur = compte ? std::move(compte) : std::unique_ptr<XMLGenerateurConjugaisons>(NouveauGenerateur());
    if (!generateur)
        return false;
    // The page must be filled before the owner is called, since DonneDonneesEtat hands out this
    // stored text.
    page = PageDe(generateur.get());
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

// Takes a new word and counts its conjugations without rendering anything. The order matters: the
// word is replaced and the previous verb's options are removed before NouveauGenerateur runs,
// because it reads both.
void CtrlConjugaison::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    RemplaceMot(mot);
    reserve = 0;
    nbResultats = 0;
    accesControle = false;
    variantePhonetique = 0;
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    generateur.reset();
    page = UniChaine();
    // The choices of one verb go with it; the user's phonetic and condensed
    // choices stay.
    options.Enleve(kOptionConjugaisonEstFormePronominale);
    options.Enleve(kOptionConjugaisonAuxiliaireCourant);
    options.Enleve(kOptionConjugaisonMasqueOptionAccordAvecEtre);
    options.Enleve(kOptionConjugaisonMasqueOptionAccordAvecAvoir);
    options.Enleve(kOptionConjugaisonAuxiliaireAvecFocus);
    options[kOptionConjugaisonVariantePhonetique] = 0u;
    // A verb with inflections is conjugable: the engine gives its tables, and
    // nothing for any other word.
    generateurCompte.reset(NouveauGenerateur());
    // Without a generator the zero count and the false access flag set above stand.
    if (generateurCompte) {
        nbResultats = static_cast<int32_t>(generateurCompte->DonneNbConjugaisons());
        if (auto *const propre = dynamic_cast<XMLGenerateurOuvrageImpl *>(generateurCompte.get()))
            accesControle = propre->AContenuSansCensure();
    }
    // Only marks: the next RafraichisSiNecessaire turns the generator just counted into the page.
    MarqueARafraichir();
}

void CtrlConjugaison::MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                                    UniChaine const &, int)
{
    // Abbreviated pronouns are spelt out before the base class sees the text; the last two
    // arguments received are ignored and neutral ones passed on.
    CtrlDictionnaires::MetsListeMots(mot, DeveloppePronomsAbreges(texte), UniChaine(), 0);
}

// Gives the page as last rendered, whereas DonneContenuTexte renders the current generator again
// at each call and so follows a later MetsAuxiliaire.
UniChaine CtrlConjugaison::DonneDonneesEtat()
{
    return page;
}

UniChaine CtrlConjugaison::DonneContenuTexte()
{
    return generateur ? PageDe(generateur.get()) : UniChaine();
}

// Gives the canonical form, a comma and the category. The bold variant also shows the pronominal
// choice: with that option at 1, "laver" is headed "se laver". An absent option counts as not
// pronominal.
UniChaine CtrlConjugaison::DonneListeFormesHtml(bool gras)
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || mot->FormeCanonique().EstVide())
        return UniChaine();
    if (!gras)
        return mot->FormeCanonique() + UniChaine(u", ") + mot->ChaineCateg();
    UniChaine ligne(u"<b>");
    if (unsigned const *const pronominal = options.DonneValeur(kOptionConjugaisonEstFormePronominale);
        pronominal && *pronominal == 1)
        ligne += u"se ";
    ligne += mot->FormeCanonique();
    ligne += u"</b>, ";
    ligne += mot->ChaineCateg();
    return ligne;
}

void CtrlConjugaison::IdentifieMotDansContexte(InterfaceRovavo_MotResultat const *, int &index,
                                               std::vector<UniChaine> &formes)
{
    // The word passed in plays no part: with an empty list on entry, index 0 designates the
    // displayed headword added next.
    index = 0;
    formes.push_back(DonneVedetteAffichee());
}

void CtrlConjugaison::MetsAuxiliaire(int a)
{
    // Stores the choice without marking the page, so a page already rendered keeps its header
    // until the tables are made again.
    auxiliaireConj = a != 0;
}

// The caller receives a newly allocated state holding the options; the owner then adds its own
// part. The name of the work is recorded only when a display language is set.
EtatAbstrait *CtrlConjugaison::CreeEtat()
{
    auto *const etat = new EtatConjugaison();
    etat->Options = options;
    if (langueAffichage != eLangue{}) {
        UniChaine const ouvrage = DonneNomOuvrage(-1);
        if (!ouvrage.EstVide())
            etat->Ouvrage = ouvrage;
    }
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

void CtrlConjugaison::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const conjugaison = dynamic_cast<EtatConjugaison const *>(etat)) {
        options = conjugaison->Options;
        // This generator was made with the options just replaced; kept, it would be taken over by
        // the next refresh.
        generateurCompte.reset();
        if (unsigned const *const variante = options.DonneValeur(kOptionConjugaisonVariantePhonetique)) {
            variantePhonetique = static_cast<int32_t>(*variante);
            MarqueARafraichir();
        }
        // The tables are made with the state's options, not the last verb's.
        MarqueARafraichir();
    }
    // The owner restores its part even when the state is of another type and the options above
    // were left alone.
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

EtatAbstrait *CtrlConjugaison::CreeEtatPourLien(ParametresLien const &parametres)
{
    // Owns the word made from the link's fragment until the end of the method; mot merely borrows
    // it, or the current word when the link has no fragment.
    std::unique_ptr<InterfaceRovavo_MotResultat> fait;
    InterfaceRovavo_MotResultat const *mot = DonneMotResultat();
    if (std::optional<UniChaine> const fragment = TrouveValeurParametreDeLien(parametres, std::string("fragment"))) {
        // A fragment that yields no word leaves mot null: the state then carries options but no
        // word, with no return to the current one.
        fait.reset(MotResultatPourFragment(*fragment));
        mot = fait.get();
    }
    auto *const etat = new EtatConjugaison();
    etat->TypeDictionnaire = QorvDefs::kDicoConjugaison;
    if (mot) {
        etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
        etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
        etat->ChaineMot = mot->ChaineMot();
    }
    etat->Options = options;
    // The link's values override the copied options in the state alone; the control's own options
    // do not change until the state is restored.
    for (auto const &[nom, valeur] : XMLGenerateurConjugaisons::DonneOptionsAvecParametres(parametres))
        etat->Options[nom] = valeur;
    return etat;
}

// Options the link does not mention keep their values. The caller must still ask for the refresh,
// as Reconstruis does.
void CtrlConjugaison::FusionneOptions(ParametresLien const &parametres)
{
    generateurCompte.reset();
    for (auto const &[nom, valeur] : XMLGenerateurConjugaisons::DonneOptionsAvecParametres(parametres))
        options[nom] = valeur;
}

void CtrlConjugaison::Reconstruis()
{
    // Without this mark RafraichisSiNecessaire would return at once and keep the old tables.
    MarqueARafraichir();
    RafraichisSiNecessaire();
}

bool CtrlConjugaison::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    // Tested as an integer ahead of the switch, because this number is a local constant and not a
    // named TypeAction value.
    if (static_cast<int>(action) == kActionGenreSujet) {
        // The subject's gender changes the forms: the tables are made again.
        FusionneOptions(parametres);
        Reconstruis();
        return true;
    }
    switch (action) {
    case kActionAuxiliaire:
    case kActionPronominal:
    case kActionVariantePhonetique:
    case kActionCondensay:
        FusionneOptions(parametres);
        if (action == kActionAuxiliaire || action == kActionPronominal) {
            // The switches of the page ask for the tables again at once.
            Reconstruis();
        } else if (action == kActionVariantePhonetique) {
            // The field is read back from the merged options rather than from the link, so a link
            // without this parameter leaves the two in agreement.
            unsigned const *const v = options.DonneValeur(kOptionConjugaisonVariantePhonetique);
            variantePhonetique = v ? static_cast<int32_t>(*v) : 0;
            Reconstruis();
        } else {
            unsigned const *const c = options.DonneValeur(kOptionConjugaisonEstCondensay);
            condensay = c && *c != 0;
            EcrisPreference(u"affichageCondensay", condensay);
            Reconstruis();
        }
        return true;
    case kActionExecuterJavaScript: {
        // The agreement changes the forms: the tables are made again with the
        // new options (the page holds no receiver of its own for a partial
        // update).
        std::optional<UniChaine> const contenu =
            TrouveValeurParametreDeLien(parametres, std::string("parametresContenu"));
        // A script action without this parameter does not concern the agreement and goes to the
        // base class.
        if (!contenu)
            return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
        // The parameter's value is itself a query string, so it is parsed into parameters of its
        // own before the merge.
        FusionneOptions(InterpreterQueryString(to_string(*contenu), true));
        Reconstruis();
        return true;
    }
    default:
        return CtrlDictionnaires::ExecuterActionQorvdico(action, parametres);
    }
}

bool CtrlConjugaison::BasculePhonetique()
{
    PrefsLingPub *const prefs = DonnePrefs();
    // The engine flips its own preference and its answer is adopted; without preferences the local
    // field is flipped instead.
    phonetique = prefs ? prefs->BasculerAffichePhonetiqueConj() : !phonetique;
    EcrisPreference(u"conjPhonetique", phonetique);
    options[kOptionConjugaisonAfficherPhonetique] = phonetique ? 1u : 0u;
    generateurCompte.reset();
    // Unlike the link actions, this does not rebuild at once: the new tables appear at the next
    // RafraichisSiNecessaire.
    MarqueARafraichir();
    return phonetique;
}

// Spells out the lower-case abbreviations "ns" and "vs" when they stand as whole words: "ns
// aimons" becomes "nous aimons". At the end of a longer text they are left alone, as no blank
// follows.
UniChaine CtrlConjugaison::DeveloppePronomsAbreges(UniChaine const &texte)
{
    std::u16string t = texte.Texte();
    auto const remplaceDebut = [&t](char16_t premiere, char16_t const *long_) {
        // The blank required after the two letters protects words that merely begin with them; it
        // is not replaced, so the spacing typed is kept.
        if (t.size() >= 3 && t[0] == premiere && t[1] == u's' && EstBlanc(t[2])) {
            t.replace(0, 2, long_);
            return true;
        }
        return false;
    };
    // The whole-text comparison is needed because the lambda wants at least three characters,
    // which a bare "ns" does not have.
    if (!remplaceDebut(u'n', u"nous") && !remplaceDebut(u'v', u"vous")) {
        if (t == u"ns")
            t = u"nous";
        else if (t == u"vs")
            t = u"vous";
    }
    // Between two blanks inside the text; one pass over the text, so that ten
    // thousand repetitions cost no more than their length.
    std::u16string resultat;
    resultat.reserve(t.size() + t.size() / 2);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i + 3 < t.size() && EstBlanc(t[i]) && (t[i + 1] == u'n' || t[i + 1] == u'v') && t[i + 2] == u's' &&
            EstBlanc(t[i + 3])) {
            resultat.push_back(t[i]);
            resultat += t[i + 1] == u'n' ? u"nous" : u"vous";
            // Skips the two letters but not the closing blank, which may open the next match. In
            // "que ns vs voyons" the match at 3 moves i to 5, the loop steps to 6, and the blank
            // there begins the match for "vs".
            i += 2;
            continue;
        }
        resultat.push_back(t[i]);
    }
    return UniChaine(resultat);
}
