/*
 * Gives the behaviour that works of the dictionaries window share unless their controller
 * overrides it. A word comes in through RemplaceMot or a list of texts through MetsListe and
 * MetsListeMots, and the titles, homograph XML, form lines and link states are built from these.
 * Pages are rebuilt lazily: a change marks the controller through MarqueARafraichir, and
 * RafraichisSiNecessaire, written by the derived class, does the work later. Engine queries go
 * through the lexical interface, which exists only when the owner supplied a context at
 * construction, so the methods that need it return an empty value without it.
 */
#include "Quorvel/dictionaries/CtrlDictionnaires.h"

#include <list>

#include <boost/locale/format.hpp>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/IdentificationMots.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// A result object can exist and still hold no word, since RemplaceMot empties the current one in
// place, so a null test alone is not enough.
bool EstMot(InterfaceRovavo_MotResultat const *mot)
{
    return mot != nullptr && !mot->EstVide();
}

// The forms of the reference word to offer for the identified word. The
// language modules give no inflections of an entry to the interface yet: the
// identified word's own text comes first (the form the caller wrote), then the
// reference's dictionary form when it differs.
void FormesPourContexte(InterfaceRovavo_MotResultat const *reference, InterfaceRovavo_MotResultat const *mot,
                        int &index, std::vector<UniChaine> &formes)
{
    // The forms are appended without clearing the vector, so index 0 names the first of them only
    // if formes arrives empty.
    index = 0;
    if (EstMot(mot))
        formes.push_back(mot->ChaineMot());
    if (EstMot(reference)) {
        UniChaine const canonique =
            reference->FormeCanonique().EstVide() ? reference->ChaineMot() : reference->FormeCanonique();
        // The dictionary form is compared with every form already there, so it is not offered
        // twice. With "chevaux" identified and "cheval" as the reference form the list is
        // "chevaux", "cheval"; with "cheval" identified it holds "cheval" once.
        bool dejaLa = false;
        for (UniChaine const &f : formes)
            dejaLa = dejaLa || f == canonique;
        if (!dejaLa)
            formes.push_back(canonique);
    }
}

bool ContientSeparateur(UniChaine const &texte)
{
    // Hyphens and both apostrophes count as well as blanks, so "rendez-vous" is not taken for a
    // single word and IdentifieMotDansContexte does not send it to the engine.
    for (char16_t c : texte.Texte()) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\u00A0' || c == u'-' || c == u'\'' || c == u'\u2019')
            return true;
    }
    return false;
}

} // namespace

CtrlDictionnaires::MotResultat::MotResultat() = default;

CtrlDictionnaires::MotResultat::MotResultat(std::unique_ptr<InterfaceRovavo_MotResultat> m, bool avecAffixes)
{
    // The texts and numbers are read here because m is moved into motResultat at the end and is
    // null from then on. A null m leaves the row with its defaults and no word result.
    if (m) {
        mot = avecAffixes ? m->ChaineMot() : m->ChaineMotSansAffixes();
        categorie = m->ChaineCateg();
        cleTriCategorie = m->ChaineCategPourTri();
        frequenceTotale = m->DonneFreqTotaleDuMot();
        masqueFormat = m->MasqueFormat();
        nombreDeLettres = m->NombreDeLettres(avecAffixes);
    }
    motResultat = std::move(m);
}

CtrlDictionnaires::MotResultat::~MotResultat() = default;

CtrlDictionnaires::CtrlDictionnaires(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : proprietaire(proprietaire), ctrlDefinitions(ctrlDefinitions)
{
    // Without an owner, or with an owner that has no context, interface stays null for the
    // controller's whole life; nothing here creates it later. The owner and the definitions
    // controller are kept as plain pointers and are not freed here.
    if (ContextePerso const *const contexte = proprietaire ? proprietaire->DonneContextePerso() : nullptr)
        interface.reset(InterfaceRovavoImpl::CreeInstance(*contexte));
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares, and deleting them needs the complete types.
CtrlDictionnaires::~CtrlDictionnaires() = default;

ContextePerso *CtrlDictionnaires::DonneContextePerso() const
{
    return proprietaire ? proprietaire->DonneContextePerso() : nullptr;
}

void CtrlDictionnaires::ActionVide() {}

UniChaine CtrlDictionnaires::DonneNom(int nombre) const
{
    return DonneNomOuvrage(nombre);
}

UniChaine CtrlDictionnaires::DonneTitreOuvrage(UniChaine const &vedette, eLangue langue)
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, typeOuvrageMoteur, -1, false, vedette, langue, false);
}

int CtrlDictionnaires::DonneGenreOuvrage() const
{
    return 0;
}

bool CtrlDictionnaires::EstDisponible() const
{
    return true;
}

int CtrlDictionnaires::DonneGenreTemporaire() const
{
    return 0;
}

bool CtrlDictionnaires::AfficheVedette() const
{
    // Asks the virtual DonneGenreOuvrage, so a work that overrides its genre to 1 loses its
    // headword display without overriding this too.
    return DonneGenreOuvrage() != 1;
}

int CtrlDictionnaires::DonneNoSelection() const
{
    return nbResultats;
}

bool CtrlDictionnaires::ASelection() const
{
    // Goes through the virtual count, not nbResultats, so a work that overrides DonneNoSelection
    // also changes this answer and the summary that DonneResumeAffiche picks.
    return DonneNoSelection() > 0;
}

bool CtrlDictionnaires::EstAccesControle() const
{
    return accesControle;
}

void CtrlDictionnaires::PrepareContenu() {}

void CtrlDictionnaires::Reinitialise() {}

void CtrlDictionnaires::ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) {}

void CtrlDictionnaires::MetsResume(UniChaine const &r)
{
    resume = r;
}

uint16_t CtrlDictionnaires::DonneInfoResume() const
{
    return 0;
}

UniChaine const &CtrlDictionnaires::DonneResume() const
{
    return resume;
}

UniChaine CtrlDictionnaires::DonneTexteMot() const
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || !interface)
        return UniChaine();
    return interface->DonneCategLongueMot(mot, true, true, false);
}

CtrlDefinitionsLocutions *CtrlDictionnaires::DonneCtrlDefinitions() const
{
    return ctrlDefinitions;
}

bool CtrlDictionnaires::EstCtrlDefinitions(CtrlDictionnaires const *ctrl) const
{
    // The null test matters: without it a null ctrl would equal the null ctrlDefinitions of a work
    // that has no definitions controller.
    return ctrl != nullptr && ctrl == static_cast<CtrlDictionnaires const *>(ctrlDefinitions);
}

void CtrlDictionnaires::MetsListeMots(InterfaceRovavo_MotResultat const *, UniChaine const &texte, UniChaine const &,
                                      int valeur)
{
    // The list becomes exactly one entry, even when texte is empty. An empty entry makes
    // DonnePremierMot return an empty text, which sends IdentifieMotDansContexte back to the
    // current word.
    mots.assign(1, texte);
    langueListe = valeur;
}

UniChaine CtrlDictionnaires::DonneVedetteAffichee() const
{
    // Works on a copy, so the blanks trimmed for display stay in the list. An entry made only of
    // blanks counts as no headword and gives way to the current word's text.
    UniChaine vedette = mots.empty() ? UniChaine() : mots.front();
    vedette.NettoieBlancs();
    if (vedette.EstVide())
        return DonneTexteMotCourant();
    return vedette;
}

UniChaine CtrlDictionnaires::DonnePremierMot() const
{
    return mots.empty() ? UniChaine() : mots.front();
}

void CtrlDictionnaires::MetsListe(std::vector<UniChaine> const &liste, int valeur)
{
    mots = liste;
    langueListe = valeur;
}

std::vector<UniChaine> CtrlDictionnaires::DonneListe() const
{
    return mots;
}

InterfaceRovavo_MotResultat const *CtrlDictionnaires::DonneMotResultatSelectionne() const
{
    return nullptr;
}

UniChaine CtrlDictionnaires::DonneTexteMotCourant() const
{
    return DonneTexteMotResultat(motCourant.get());
}

UniChaine CtrlDictionnaires::DonneDonneesEtat()
{
    return UniChaine();
}

UniChaine CtrlDictionnaires::DonneContenuTexte()
{
    return UniChaine();
}

UniChaine CtrlDictionnaires::DonneXmlHomographes()
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot || !interface)
        return UniChaine();
    std::list<InterfaceRovavo_MotResultat *> homographes;
    // The display language is passed as a bit mask: value 2 gives 1u << 2, that is 4. The modulo
    // keeps the shift below 32, since shifting a 32-bit value by its width or more is undefined.
    interface->DonneListeHomographes(*mot, homographes, false,
                                     1u << (static_cast<unsigned>(langueAffichage) % 32u));
    // The engine hands over raw pointers that this method must free. They go into unique_ptr at
    // once, so the early return below releases them too.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> possedes;
    for (InterfaceRovavo_MotResultat *h : homographes)
        possedes.emplace_back(h);
    // Fewer than two results gives an empty string, not an empty homographes element. The word
    // itself can be among the results and is skipped in the loop, so two results of which one is
    // the word yield one homographe.
    if (possedes.size() < 2)
        return UniChaine();
    // The attributes come from the lexicon and from personal words, which may
    // hold quotes, ampersands and angle brackets.
    auto attribut = [](UniChaine texte) { return texte.EncodeCaracteresReservesHTML(); };
    UniChaine xml(u"<homographes>");
    for (auto const &h : possedes) {
        if (h->MotEquivalent(mot))
            continue;
        xml += u"<homographe categ_courte=\"";
        xml += attribut(h->ChaineCateg());
        xml += u"\" categ_longue=\"";
        xml += attribut(interface->DonneCategLongueMot(h.get(), true, false, false));
        xml += u"\" formeCanonique=\"";
        xml += attribut(h->FormeCanonique());
        xml += u"\" fragment=\"";
        xml += attribut(h->DonneFragmentEncoday(false));
        xml += u"\" idMot=\"";
        xml += attribut(h->DonneClePrimaire(kClePrimaireMot));
        xml += u"\" idMotFlexion=\"";
        xml += attribut(h->DonneClePrimaire(kClePrimaireFormeFlechie));
        xml += u"\" perso=\"";
        xml += h->VientDeDicoPerso() ? u"vrai" : u"faux";
        xml += u"\"/>\n";
    }
    xml += u"</homographes>";
    return xml;
}

CtrlDictionnaires::ListeGroupes const *CtrlDictionnaires::DonneListeSpecifique()
{
    return nullptr;
}

UniChaine CtrlDictionnaires::DonneListeFormesHtml(bool gras)
{
    InterfaceRovavo_MotResultat const *const mot = DonneMotResultat();
    if (!mot)
        return UniChaine();
    UniChaine ligne;
    UniChaine const canonique = mot->FormeCanonique();
    // With a dictionary form the line is that form, a comma and the category; without one it is
    // the word's own text alone, with no category.
    if (!canonique.EstVide()) {
        if (gras) {
            ligne = UniChaine(u"<b>") + canonique + UniChaine(u"</b>, ");
        } else {
            ligne = canonique + UniChaine(u", ");
        }
        ligne += mot->ChaineCateg();
    } else if (gras) {
        ligne = UniChaine(u"<b>") + mot->ChaineMot() + UniChaine(u"</b>");
    } else {
        ligne = mot->ChaineMot();
    }
    return ligne;
}

// Tries its sources in order and stops at the first that serves: the given word, the current word
// when the first list text is empty, a list of two or more texts, the single text identified by
// the engine, and last the displayed headword. Each path appends at least one form, though the
// last may append an empty one.
void CtrlDictionnaires::IdentifieMotDansContexte(InterfaceRovavo_MotResultat const *mot, int &index,
                                                 std::vector<UniChaine> &formes)
{
    InterfaceRovavo_MotResultat const *const courant = DonneMotResultat();
    if (EstMot(mot)) {
        // The current word serves as reference only for a word of the same language. Otherwise the
        // given word is its own reference, so forms of two languages are not mixed.
        if (courant && courant->DonneLangue() == mot->DonneLangue())
            FormesPourContexte(courant, mot, index, formes);
        else
            FormesPourContexte(mot, mot, index, formes);
        return;
    }
    if (courant && DonnePremierMot().EstVide()) {
        FormesPourContexte(courant, courant, index, formes);
        return;
    }
    index = 0;
    // Several texts are offered as they stand, duplicates included, and the engine is not asked.
    if (mots.size() >= 2) {
        for (UniChaine const &m : mots)
            formes.push_back(m);
        return;
    }
    UniChaine const premier = DonnePremierMot();
    ContextePerso const *const contexte = DonneContextePerso();
    if (!premier.EstVide() && !ContientSeparateur(premier) && contexte) {
        // A list language of 0 means none was given, so the display language is used instead.
        eLangue const langue = langueListe != 0 ? static_cast<eLangue>(langueListe) : langueAffichage;
        int debut = 0;
        int fin = static_cast<int>(premier.Longueur());
        std::unique_ptr<InterfaceRovavo_MotResultat> identifie;
        // A failed identification is treated like an unknown word: the exception stops here and
        // the displayed headword is offered below.
        try {
            identifie.reset(libparlance::IdentifieMotDansContexte(*contexte, premier, debut, fin, langue, nullptr));
        } catch (...) {
            identifie.reset();
        }
        if (EstMot(identifie.get())) {
            if (courant && courant->DonneLangue() == langue)
                FormesPourContexte(courant, identifie.get(), index, formes);
            else
                FormesPourContexte(identifie.get(), identifie.get(), index, formes);
            return;
        }
    }
    formes.push_back(DonneVedetteAffichee());
}

void CtrlDictionnaires::IdentifieMotCourantDansContexte(int &index, std::vector<UniChaine> &formes)
{
    // The base has no selected word and passes null, so the forms then come from the current word
    // or the list; a work that overrides DonneMotResultatSelectionne puts its selection first.
    IdentifieMotDansContexte(DonneMotResultatSelectionne(), index, formes);
}

int CtrlDictionnaires::EstAuxiliaire() const
{
    return auxiliaire;
}

void CtrlDictionnaires::MetsAuxiliaire(int a)
{
    auxiliaire = a;
}

void CtrlDictionnaires::MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu const &variante)
{
    // Setting the same variant again leaves the mark alone, which spares a needless rebuild. A new
    // one only marks the page; it changes at the next RafraichisSiNecessaire.
    if (variante == varianteContenu)
        return;
    varianteContenu = variante;
    MarqueARafraichir();
}

void CtrlDictionnaires::MetsOptionAffichage(int langue)
{
    langueAffichage = static_cast<eLangue>(langue);
    // The definitions controller follows the display language of its work. It is itself a
    // CtrlDictionnaires and may be its own definitions controller, in which case the call would
    // recurse without end but for the test against this.
    if (ctrlDefinitions != nullptr && static_cast<CtrlDictionnaires *>(ctrlDefinitions) != this)
        ctrlDefinitions->MetsOptionAffichage(langue);
}

int CtrlDictionnaires::DonneZoom() const
{
    return zoom;
}

void CtrlDictionnaires::MetsZoom(int z)
{
    zoom = z;
}

void CtrlDictionnaires::MarqueARafraichir()
{
    aRafraichir = true;
}

void CtrlDictionnaires::RetablisEtat(EtatAbstrait const *etat)
{
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

void CtrlDictionnaires::OuvreOuvrage(int typeOuvrage, UniChaine const &mot, InterfaceRovavo_MotResultat const *)
{
    // The base opens the work by text alone and ignores the word result. Without an application
    // instance nothing happens.
    if (Appli *const appli = Appli::Instance())
        appli->OuvreDictionnaires(typeOuvrage, mot, nullptr, UniChaine(), -1, UniChaine(), eLangue{});
}

void CtrlDictionnaires::ChercheEtRafraichis(UniChaine const &mot, UniChaine const &, int langue)
{
    // The search has to come first, since the refresh rebuilds only what has been marked by then.
    // The context text is not used here.
    ChercheVedette(mot, nullptr, langue);
    RafraichisSiNecessaire();
}

EtatAbstrait *CtrlDictionnaires::CreeEtatPourLien(ParametresLien const &parametres)
{
    auto *const etat = new EtatAbstrait();
    etat->TypeDictionnaire = DonneTypeOuvragePourLien(parametres);
    // The fragment has priority over "mot". If it is present but gives no word, the state keeps
    // only its dictionary type, and "mot" is not tried.
    if (std::optional<UniChaine> const fragment = TrouveValeurParametreDeLien(parametres, std::string("fragment"))) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(MotResultatPourFragment(*fragment));
        if (mot) {
            etat->FragmentEncoday = mot->DonneFragmentEncoday(false);
            etat->IdFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
            etat->ChaineCourante = mot->ChaineMot();
        }
    } else if (std::optional<UniChaine> const mot = TrouveValeurParametreDeLien(parametres, std::string("mot"))) {
        etat->ChaineCourante = mot->NettoieBlancs();
        if (std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, std::string("langue"))) {
            etat->OptionRecherche = InterfaceRovavo_OptionRecherche();
            // "fr" selects French and any other value English. Without a "langue" parameter the
            // search options keep their defaults.
            etat->OptionRecherche.Langue = *langue == UniChaine(u"fr") ? eLangue::Francais : eLangue::Anglais;
        }
    }
    return etat;
}

std::optional<ParametresLien> CtrlDictionnaires::LisParametresScriptPage(TypeAction action,
                                                                        ParametresLien const &parametres)
{
    if (action != kActionExecuterJavaScript)
        return parametres;
    std::optional<UniChaine> const p = TrouveValeurParametreDeLien(parametres, std::string("parametresAction"));
    // None lets the caller tell a missing string from a query string that holds no parameters.
    if (!p)
        return std::nullopt;
    return InterpreterQueryString(to_string(*p), true);
}

bool CtrlDictionnaires::ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres)
{
    // Reported as handled although nothing is done here.
    if (action == kActionBasculePhonetique)
        return true;
    if (action != kActionMotCliquay)
        return false;
    std::optional<UniChaine> const mot = TrouveValeurParametreDeLien(parametres, std::string("mot"));
    std::optional<UniChaine> const contexte = TrouveValeurParametreDeLien(parametres, std::string("contexte"));
    // Both parameters are required, even on the fragment path below, which does not use the
    // context.
    if (!mot || !contexte)
        return false;
    int langue = 0;
    // "en" gives 2 and any other value 1; without the parameter langue stays 0, which
    // ChercheVedette takes as the display language.
    if (std::optional<UniChaine> const l = TrouveValeurParametreDeLien(parametres, std::string("langue")))
        langue = *l == UniChaine(u"en") ? 2 : 1;
    std::optional<UniChaine> const fragment = TrouveValeurParametreDeLien(parametres, std::string("fragment"));
    // Without a fragment the word is looked up in this same work; with one it is opened through
    // OuvreOuvrage, with a null result if the fragment gives no word. The result is freed when the
    // block ends, so an override that keeps it must clone it.
    if (!fragment || fragment->EstVide()) {
        ChercheEtRafraichis(*mot, *contexte, langue);
    } else {
        std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(MotResultatPourFragment(*fragment));
        OuvreOuvrage(0, *mot, resultat.get());
    }
    return true;
}

void CtrlDictionnaires::Interromps() {}

eLangue CtrlDictionnaires::DonneLangue() const
{
    if (langueAffichage != eLangue{})
        return langueAffichage;
    if (InterfaceRovavo_MotResultat const *const mot = DonneMotResultat())
        return mot->DonneLangue();
    return eLangue::Francais;
}

void CtrlDictionnaires::MetsModeListe(bool) {}

UniChaine CtrlDictionnaires::DonneResumeAffiche(UniChaine *source)
{
    if (source != nullptr)
        *source = resume;
    // The access-control text appears only when the work is withheld and has no results. Otherwise
    // the summary is returned, or the work's name in italics if there is neither summary nor
    // result. With 3 results and an empty summary the returned text is empty, not the name.
    if (ASelection() || !EstAccesControle()) {
        if (!resume.EstVide() || ASelection())
            return resume.ConsolideBlancs();
        return UniChaine(u"<i>") + DonneNomOuvrage(0) + UniChaine(u"</i>");
    }
    ContextePerso const *const contexte = DonneContextePerso();
    UniChaine const texte = contexte ? InterfaceRovavo::DonneChaineAccesControle(*contexte, langueAffichage)
                                     : UniChaine();
    // The placeholder is filled in UTF-8, so the finished string must be read back with
    // kCodageUTF8 or accented letters would be garbled.
    std::string const motif =
        (boost::locale::format("<i>{1}</i>") % std::string(texte.DonneUTF8().get())).str(std::locale::classic());
    return UniChaine(motif.c_str(), UniChaine::kCodageUTF8);
}

InterfaceRovavo_MotResultat const *CtrlDictionnaires::DonneMotResultat() const
{
    // An emptied word is reported as null, so callers need only one test.
    return EstMot(motCourant.get()) ? motCourant.get() : nullptr;
}

PrefsLingPub const *CtrlDictionnaires::DonnePrefs() const
{
    ContextePerso const *const contexte = DonneContextePerso();
    return contexte ? &contexte->DonnePrefs() : nullptr;
}

PrefsLingPub *CtrlDictionnaires::DonnePrefs()
{
    ContextePerso *const contexte = DonneContextePerso();
    return contexte ? &contexte->DonnePrefs() : nullptr;
}

InterfaceRovavo_MotResultat *CtrlDictionnaires::MotResultatPourFragment(UniChaine const &fragment) const
{
    if (!interface || fragment.EstVide())
        return nullptr;
    return interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false);
}

bool CtrlDictionnaires::EstTraductionDuMot(InterfaceRovavo_MotResultat const *autre) const
{
    // Only the engine's own implementation can answer the question. The cast gives null for
    // another implementation and for a null argument, and both return false.
    auto const *const propre = dynamic_cast<MotResultatImpl const *>(autre);
    if (!propre || !motCourant || !interface)
        return false;
    return propre->EstUneTraductionDe(motCourant.get(), interface.get());
}

void CtrlDictionnaires::RemplaceMot(InterfaceRovavo_MotResultat const *mot)
{
    // The clone is made before the old word is freed, so mot may be the current word itself. A
    // null mot empties the existing object and keeps it, which is why motCourant can be non-null
    // and yet hold no word.
    if (mot)
        motCourant.reset(mot->Clone());
    else if (motCourant)
        motCourant->Vide();
}

UniChaine DonneTexteMotResultat(InterfaceRovavo_MotResultat const *mot)
{
    return mot ? mot->ChaineMot() : UniChaine();
}
