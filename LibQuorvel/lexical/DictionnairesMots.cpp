// The words of the dictionaries for front ends: a word result as a Mot, the
// preview of a word, its homographs and translations, and the proposals of
// search as you type.

#include <algorithm>
#include <list>
#include <memory>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/FileOperationsSurPlace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"

using serviceslexicaux::EmpruntInterface;
using serviceslexicaux::EnUTF8;

namespace dictionnaires {

namespace {

// This name is given both to the log prefix and to the formatting helper, so messages from either
// path carry the same source.
constexpr char kSource[] = "Dictionnaires";

std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe(kSource, trace);
}

using MotResultatPtr = std::unique_ptr<InterfaceRovavo_MotResultat>;

// A list of word results owned by the call.
struct ListeMotsPossedee {
    std::list<InterfaceRovavo_MotResultat *> mots;
    ListeMotsPossedee() = default;
    ListeMotsPossedee(ListeMotsPossedee const &) = delete;
    ListeMotsPossedee &operator=(ListeMotsPossedee const &) = delete;
    ~ListeMotsPossedee() { Vide(); }
    // Frees the words before the end of the scope. The list is cleared as well, so the
    // destructor's own call finds nothing left to delete.
    void Vide()
    {
        for (InterfaceRovavo_MotResultat *m : mots)
            delete m;
        mots.clear();
    }
};

// Both conditions are needed: the user's filter level must be exactly 1 and the word must be
// marked as censorable. At any other level a marked word is treated like the rest.
bool EstCensure(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot)
{
    return contexte.DonnePrefs().DonneNiveauFiltrage() == 1 && mot.EstCensurable();
}

// The notice is wrapped in its own class here, for the detailed view. Proposals use the bare
// notice string without this span.
UniChaine AvisAccesControle(ContextePerso const &contexte, eLangue langue)
{
    return UniChaine(u"<span class=\"apercu-acces-controlay\">") +
           InterfaceRovavo::DonneChaineAccesControle(contexte, langue) + UniChaine(u"</span>");
}

UniChaine Span(UniChaine const &classes, UniChaine const &texte)
{
    return UniChaine(u"<span class=\"") + classes + UniChaine(u"\">") + texte + UniChaine(u"</span>");
}

// The table is built on the first call and then shared by later ones, so it must stay constant. It
// turns the tag no-b of a coloured anagram into a span of class anagramme-diff.
serviceslexicaux::TableBalises const &TableBalisesAnagramme()
{
    static serviceslexicaux::TableBalises const table =
        serviceslexicaux::CreeTableBalisesSpan({{u"no-b", u"<span class=\"anagramme-diff\">"}});
    return table;
}

// Builds the HTML shown for a proposal, in one of two exclusive ways. An anagram gets its letters
// coloured against the query. Any other word gets classes from its format bits, then its ending
// and its label.
UniChaine DonneGraphieFormatee(StTrace const &trace, ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot,
                               UniChaine const &requete, rechercheavancee::eOperateurCritereMot operateur)
{
    UniChaine graphie = mot.ChaineMot();
    // Escaping has to come before any markup is added, otherwise the spans built below would be
    // escaped too and shown as text.
    graphie.EncodeCaracteresReservesHTML();
    if (operateur == rechercheavancee::kAnagramme) {
        // The query is escaped like the word so that the two are compared in the same form. With
        // only one side escaped, a reserved character such as & would look like a difference.
        UniChaine requeteHTML = requete;
        requeteHTML.EncodeCaracteresReservesHTML();
        UniChaine const coloriee = InterfaceRovavo::ColorieChainePropositionAnagramme(graphie, requeteHTML, nullptr);
        bool echec = false;
        UniChaine resultat = InterpreteurChaineSemantique::DonneChaineFormateeAssert(coloriee, TableBalisesAnagramme(), &echec);
        // A formatting failure is logged but does not stop the proposal: the string produced in
        // spite of the error is still returned.
        if (echec)
            LOG(WARNING) << Prefixe(trace)
                         << "DonneGraphieFormatee(): Une exception a été déclenchée dans "
                            "InterpreteurChaineSemantique::DonneChaineFormateeAssert() pour un objet ChaineSemantique et "
                            "un résultat de recherche d'anagrammes. La chaine produite en contournant l'erreur est « "
                         << EnUTF8(resultat) << " ».\n";
        // Anagrams leave here, so they get no state classes, no ending and no label.
        return resultat;
    }
    uint32_t const masque = mot.MasqueFormat();
    // The classes are collected first so that one span carries them all, in this fixed order. A
    // mask of 0x104 has bits 0x4 and 0x100 set and gives class="inconnu motExact" for a word that
    // is neither personal nor censored.
    std::vector<char16_t const *> classes;
    if (masque & 0x4u)
        classes.push_back(u"inconnu");
    if (masque & 0x10u)
        classes.push_back(u"fautif");
    if (mot.VientDeDicoPerso())
        classes.push_back(u"dicoPerso");
    if (masque & 0x100u)
        classes.push_back(u"motExact");
    if (EstCensure(contexte, mot))
        classes.push_back(u"censuray");
    // A word with no class stays as plain escaped text, with no empty span around it.
    if (!classes.empty()) {
        UniChaine jointes;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            if (i > 0)
                jointes += UniChaine(u" ");
            jointes += UniChaine(classes[i]);
        }
        graphie = Span(jointes, graphie);
    }
    // The ending and the label are appended after the word's span is closed, so the classes of the
    // word do not apply to them.
    if (!mot.Terminaison().EstVide())
        graphie += Span(UniChaine(u"terminaison"), mot.Terminaison());
    if (!mot.Etiquette().EstVide())
        graphie += Span(UniChaine(u"etiquette"), mot.Etiquette());
    return graphie;
}

// Turns one engine word into a proposal: formatted spelling, type, preview, anagram kind and Mot.
// The preview is filled for kCorrespond only and the anagram kind for kAnagramme only. The caller
// keeps ownership of the word.
Proposition DonnePropositionPourMotResultat(StTrace const &trace, InterfaceRovavoImpl &impl,
                                            InterfaceRovavo_MotResultat &mot, UniChaine const &requete,
                                            rechercheavancee::eOperateurCritereMot operateur, eLangue langueResultat,
                                            uint32_t code)
{
    ContextePerso const &contexte = impl.DonneContextePerso();
    Proposition p;
    p.graphieFormatee = DonneGraphieFormatee(trace, contexte, mot, requete, operateur);
    uint32_t const masque = mot.MasqueFormat();
    // The tests run by priority, so a mask of 0x204 gives a multi-word proposal even though the
    // unknown bit is set too. A wildcard proposal needs a headword containing wildcards that is
    // either not valid as a result or is itself a wildcard word. When no test matches, the type
    // keeps its initial value.
    if (masque & 0x200u)
        p.type = kPropositionMultiMots;
    else if (masque & 0x4u)
        p.type = kPropositionMotInconnu;
    else if ((!impl.VerifieValiditeMotResultat(&mot) || mot.EstJoker()) &&
             InterfaceRovavo::VedetteContientJokers(mot.ChaineMot()))
        p.type = kPropositionJokers;
    if (operateur == rechercheavancee::kCorrespond) {
        p.apercu = serviceslexicaux::DonneChaineFormateeAwTrace(trace, kSource, impl.DonneResumePourMotEtOuvrage(&mot, 13, 0),
                                                                serviceslexicaux::TableBalisesApercu(),
                                                                "DonnePropositionPourMotResultat()");
        // The access notice fills the preview only when the summary came back empty. Bit 0x400 or
        // an invalid result language rules it out, and the word then falls through to the
        // placeholder test below.
        if (p.apercu.EstVide() && (masque & 0x400u) == 0 && langueResultat != eLangue::Invalide &&
            EstCensure(contexte, mot)) {
            p.apercu = InterfaceRovavo::DonneChaineAccesControle(contexte, langueResultat);
        } else if (p.apercu.EstVide() && p.type != kPropositionMot) {
            // These three tables are indexed by p.type, so their order must follow the
            // enumeration. The null slot stands for the ordinary word, which the condition above
            // keeps out; building a string from it would be an error.
            static char16_t const *const kSimples[] = {nullptr, u"${RECHERCHE_MULTIMOT}", u"${MOT_INCONNU}",
                                                       u"${RECHERCHE_VARIABLES}"};
            static char16_t const *const kFR[] = {nullptr, u"${RECHERCHE_MULTIMOT_FR}", u"${MOT_INCONNU_FR}",
                                                  u"${RECHERCHE_VARIABLES_FR}"};
            static char16_t const *const kEN[] = {nullptr, u"${RECHERCHE_MULTIMOT_EN}", u"${MOT_INCONNU_EN}",
                                                  u"${RECHERCHE_VARIABLES_EN}"};
            // Code 6 asks for placeholders with a language suffix: an unknown word in an English
            // result gets ${MOT_INCONNU_EN}. With code 6 and a language other than French or
            // English, the preview stays empty. Other codes get the form without suffix.
            if (code != 6)
                p.apercu = UniChaine(kSimples[p.type]);
            else if (langueResultat == eLangue::Francais)
                p.apercu = UniChaine(kFR[p.type]);
            else if (langueResultat == eLangue::Anglais)
                p.apercu = UniChaine(kEN[p.type]);
        }
    }
    if (operateur == rechercheavancee::kAnagramme) {
        int32_t genre = InterfaceRovavo::DonneTypeRechercheAnagrammes(mot.ChaineMot(), requete);
        // Kinds outside 1 to 4 are folded into 0, so the conversion to unsigned below never sees a
        // negative number.
        if (genre < 1 || genre > 4)
            genre = 0;
        // Kind 3 is unexpected for this search but is only logged; the proposal is kept with that
        // kind.
        if (genre == 3)
            LOG(WARNING) << Prefixe(trace)
                         << "DonneTypeAnagramme(): Une anagramme est classée comme combinaison de retraits et d'ajouts "
                            "de lettres, alors qu'on ne s'attend pas à un tel résultat pour une recherche à la frappe "
                            "(mot: « "
                         << EnUTF8(mot.ChaineMot()) << " », vedette: « " << EnUTF8(requete) << " »)";
        // The value is set even when the kind is 0, so an anagram without a recognised kind sorts
        // ahead of kinds 1 to 4.
        p.typeAnagramme = static_cast<uint32_t>(genre);
    }
    p.mot = DonneMotPourMotResultat(impl, mot);
    return p;
}

// Translates the caller's options into engine options, according to the mode. The count, verb,
// unknown-word and phrase options are read in mode 0 only. Modes 1, 2 and 4 impose their own
// settings, and mode 3 reads just the language switch.
InterfaceRovavo::OptionProposition OptionsMoteur(Options<Proposition> const &options, eLangue langue,
                                                 UniChaine const &requete)
{
    using rechercheavancee::eOperateurCritereMot;
    InterfaceRovavo::OptionProposition o;
    switch (options.mode) {
    case 0: {
        eOperateurCritereMot operateur = rechercheavancee::kCorrespond;
        // Values 2 to 5 select a specific operator; anything else keeps the plain match.
        switch (options.typeRecherche) {
        case 2:
            operateur = rechercheavancee::kCommenceParExclusif;
            break;
        case 3:
            operateur = rechercheavancee::kContientExclusif;
            break;
        case 4:
            operateur = rechercheavancee::kTermineParExclusif;
            break;
        case 5:
            operateur = rechercheavancee::kAnagramme;
            break;
        default:
            break;
        }
        o = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(operateur, langue, requete);
        // An absent maximum leaves the limit chosen by the engine's preset.
        if (options.maxMots)
            o.options[rdico::MaxMotsATrouver] = *options.maxMots;
        // Mode 0 sets this flag either way and so overrides the preset, whereas mode 3 can only
        // turn it off.
        o.ChangementLangueAutoActif = !options.sansChangementLangue;
        if (options.favoriseVerbe)
            o.options[rdico::FavoriseVerbe] = 1;
        if (options.sansMotsInconnus)
            o.options[rdico::NePasInclureMotsInconnus] = 1;
        if (options.sansLocutions)
            o.options[rdico::NePasInclureLocutions] = 1;
        break;
    }
    case 1:
    case 2:
        o = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(langue);
        o.options[rdico::AvecAdjPPDicoDefSlmt] = 1;
        o.ChangementLangueAutoActif = false;
        break;
    case 3:
        o = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(langue);
        if (options.sansChangementLangue)
            o.ChangementLangueAutoActif = false;
        break;
    case 4:
        // A short fixed list: at most ten matches, without unknown words or phrases, and with no
        // automatic change of language.
        o = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, langue, requete);
        o.options[rdico::MaxMotsATrouver] = 10;
        o.options[rdico::NePasInclureMotsInconnus] = 1;
        o.options[rdico::NePasInclureLocutions] = 1;
        o.ChangementLangueAutoActif = false;
        break;
    default:
        // An unknown mode starts from an empty option table instead of one of the presets.
        o = InterfaceRovavo::OptionProposition(InterfaceRovavo::TableOptions());
        break;
    }
    return o;
}

// Anagrams by kind, then by length (shorter first for added letters, longer
// first otherwise), then in the locale's order.
bool AvantAnagramme(Proposition const &a, Proposition const &b)
{
    // Proposals without an anagram kind come first. Settling this before the kinds are compared
    // keeps an absent kind apart from kind 0, which value_or would otherwise merge.
    if (a.typeAnagramme.has_value() != b.typeAnagramme.has_value())
        return !a.typeAnagramme.has_value();
    uint32_t const ga = a.typeAnagramme.value_or(0);
    uint32_t const gb = b.typeAnagramme.value_or(0);
    if (ga != gb)
        return ga < gb;
    int const la = a.mot.graphie.Longueur();
    int const lb = b.mot.graphie.Longueur();
    // Both kinds are equal at this point, so testing ga is enough. For kind 2, a word of 5 letters
    // comes before one of 7; for the other kinds, the one of 7 comes first.
    if (la != lb)
        return (a.typeAnagramme && ga == 2) ? la < lb : la > lb;
    return a.mot.graphie.CompareLocale(b.mot.graphie) < 0;
}

} // namespace

// Copies the fields front ends need out of an engine word, which stays owned by the caller. It
// queries the interface again, so callers in this code hold the context lock and a borrowed
// interface while using it.
Mot DonneMotPourMotResultat(InterfaceRovavo &interface, InterfaceRovavo_MotResultat &mot)
{
    Mot m;
    UniChaine const canonique = mot.FormeCanonique();
    UniChaine const fragment = mot.DonneFragmentEncoday(false);
    bool graphieDifferente = false;
    {
        // The encoded fragment is looked up a second time to learn the spelling it names. The flag
        // becomes true only if the lookup succeeds, a spelling is returned, and that spelling
        // differs from the word found. The second word is freed at the end of the block.
        UniChaine nommee;
        MotResultatPtr const autre(interface.MotResultatAvecFragmentEncoday(fragment, &nommee, false, false));
        graphieDifferente = autre && !nommee.EstVide() && nommee != autre->ChaineMot();
    }
    m.clePrimaire1 = mot.DonneClePrimaire(kClePrimaireMot);
    m.clePrimaire2 = mot.DonneClePrimaire(kClePrimaireVariante);
    m.clePrimaire3 = mot.DonneClePrimaire(kClePrimaireFormeFlechie);
    m.fragmentEncoday = fragment;
    m.langue = mot.DonneLangue();
    m.graphie = mot.ChaineMot();
    // The canonical form is left unset when empty, so a reader can test for its presence.
    if (!canonique.EstVide())
        m.formeCanonique = canonique;
    m.graphieSelonReglages = mot.ChaineMotSelonReglages(interface.DonneContextePerso());
    m.categorie = mot.ChaineCateg();
    m.categorieLongue = interface.DonneCategLongueMot(&mot, true, true, true);
    m.vientDeDicoPerso = mot.VientDeDicoPerso();
    m.graphieDifferente = graphieDifferente;
    m.estMotInconnu = (mot.MasqueFormat() & 0x4u) != 0;
    return m;
}

std::optional<MotDetaillay> DonneMotDetaillay(StTrace const &trace, ContextePerso const &contexte,
                                              UniChaine const &fragment)
{
    // The lock is declared before the borrowed interface, and the words after both. Destruction
    // runs in reverse, so words are freed first, then the interface is given back, and the lock is
    // released last. The other functions here that take the lock rely on the same order.
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return std::nullopt;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return std::nullopt;
    }
    MotDetaillay d;
    // The censorship test comes before the summary is requested, so a censored word shows the
    // notice whatever its summary would contain. The Mot itself is still filled in.
    if (EstCensure(impl.DonneContextePerso(), *mot))
        d.apercu = AvisAccesControle(impl.DonneContextePerso(), mot->DonneLangue());
    else
        d.apercu = serviceslexicaux::DonneChaineFormateeAwTrace(trace, kSource, impl.DonneResumePourMotEtOuvrage(mot.get(), 13, 0),
                                                                serviceslexicaux::TableBalisesApercu(),
                                                                "DonneMotDetaillay()");
    d.mot = DonneMotPourMotResultat(impl, *mot);
    return d;
}

// Returns an empty list when no interface can be borrowed or the fragment cannot be resolved; only
// the second case is logged. The engine's words are converted one by one before their list deletes
// them on return.
std::vector<Mot> DonneHomographes(StTrace const &trace, ContextePerso const &contexte, UniChaine const &fragment)
{
    std::vector<Mot> mots;
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return mots;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot = serviceslexicaux::ResousMot(impl, fragment);
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return mots;
    }
    ListeMotsPossedee liste;
    impl.DonneListeHomographes(*mot, liste.mots, false, 6u);
    for (InterfaceRovavo_MotResultat *m : liste.mots)
        if (m)
            mots.push_back(DonneMotPourMotResultat(impl, *m));
    return mots;
}

std::vector<Mot> DonneTraductions(StTrace const &trace, ContextePerso const &contexte, UniChaine const &fragment)
{
    std::vector<Mot> mots;
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return mots;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot = serviceslexicaux::ResousMot(impl, fragment);
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return mots;
    }
    eLangue const langue = mot->DonneLangue();
    // Translation works between French and English only, and the target is always the other of the
    // two. A word in another language is logged and gives an empty list.
    if (langue != eLangue::Francais && langue != eLangue::Anglais) {
        LOG(WARNING) << Prefixe(trace) << "Il faut un mot anglais ou francais pour obtenir les traductions.\n";
        return mots;
    }
    for (MotResultatPtr const &t :
         mot->Traductions(langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais, &impl))
        if (t)
            mots.push_back(DonneMotPourMotResultat(impl, *t));
    return mots;
}

// ---- Proposals ----

ResultatPropositions DonnePropositions(StTrace const &trace, ContextePerso const &contexte, eLangue langue,
                                       UniChaine const &requete, DLocale, uint32_t code)
{
    // The locale argument is ignored, and the empty braces stand for default options.
    return DonnePropositionsAvecOptionsEtLocaleCourante(trace, contexte, langue, requete, code, {});
}

ResultatPropositions DonnePropositionsAvecOptions(StTrace const &trace, ContextePerso const &contexte, eLangue langue,
                                                  UniChaine const &requete, DLocale, uint32_t code,
                                                  Options<Proposition> const &options)
{
    return DonnePropositionsAvecOptionsEtLocaleCourante(trace, contexte, langue, requete, code, options);
}

// Runs the search in the requested language and, if the engine advises it, once more in the other
// one. It keeps a single list and converts it into proposals. The first member of the result is
// the language of the list kept, which may differ from the one requested.
ResultatPropositions DonnePropositionsAvecOptionsEtLocaleCourante(StTrace const &trace, ContextePerso const &contexte,
                                                                  eLangue langue, UniChaine const &requete,
                                                                  uint32_t code, Options<Proposition> const &options)
{
    // Set up before the first early return, so a failure to borrow the interface still gives the
    // requested language with no proposals.
    ResultatPropositions resultat{langue, {}};
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return resultat;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    UniChaine requetePropre = requete;
    // The cleaned copy is used from here on for the searches, the anagram colouring and the
    // anagram kinds, so that all of them work on the same text.
    InterfaceRovavo::NettoieVedette(requetePropre);
    InterfaceRovavo::OptionProposition const moteur = OptionsMoteur(options, langue, requetePropre);

    FileOperationsSurPlace file;
    ListeMotsPossedee premiere;
    impl.DonnePropositions(requetePropre, moteur, premiere.mots, nullptr, file);
    ListeMotsPossedee seconde;
    // Points at the list to convert. Both lists live until the end of the function, so it stays
    // valid whichever one is chosen.
    std::list<InterfaceRovavo_MotResultat *> *retenue = &premiere.mots;
    if (impl.DonnePropositionsDoitChangerLangueAuto(requetePropre, moteur, premiere.mots)) {
        InterfaceRovavo::OptionProposition autre = moteur;
        // The second search is limited to one language: mask 4 (bit 2) when starting from French,
        // otherwise mask 2 (bit 1). These bits must agree with the language recorded below if this
        // list is kept.
        autre.options[rdico::BitsLanguesActives] = langue == eLangue::Francais ? (1u << 2) : (1u << 1);
        impl.DonnePropositions(requetePropre, autre, seconde.mots, nullptr, file);
        // If the engine would leave the second language too, neither fits better, so the first
        // list and the requested language are kept. This also prevents switching back and forth.
        if (impl.DonnePropositionsDoitChangerLangueAuto(requetePropre, autre, seconde.mots)) {
            seconde.Vide();
        } else {
            premiere.Vide();
            retenue = &seconde.mots;
            resultat.first = langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
        }
    }
    for (InterfaceRovavo_MotResultat *mot : *retenue)
        if (mot)
            resultat.second.push_back(DonnePropositionPourMotResultat(trace, impl, *mot, requetePropre, moteur.operateur,
                                                                      resultat.first, code));
    // Other searches keep the order given by the engine. The sort has to wait until the proposals
    // are built, because it compares their kinds and their Mot spellings.
    if (moteur.operateur == rechercheavancee::kAnagramme)
        std::sort(resultat.second.begin(), resultat.second.end(), AvantAnagramme);
    return resultat;
}

// Finds the single best match for the query in the given language. The query is taken by value
// because the cleaning below modifies it in place.
std::optional<Proposition> DonnePropositionChangerLangue(StTrace const &trace, ContextePerso const &contexte,
                                                        eLangue langue, UniChaine requete)
{
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return std::nullopt;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    InterfaceRovavo::NettoieVedette(requete);
    InterfaceRovavo::OptionProposition moteur{InterfaceRovavo::TableOptions()};
    moteur.options[rdico::RegrouperMotsParRepresentant] = 1;
    moteur.options[rdico::MaxMotsATrouver] = 1;
    moteur.options[rdico::LimiteTemps] = 0;
    // A mask with one bit confines the search to this language: a language of value 2 gives mask
    // 4. The value must therefore be a valid shift count.
    moteur.options[rdico::BitsLanguesActives] = 1u << static_cast<int>(langue);
    moteur.ChangementLangueAutoPermis = false;
    FileOperationsSurPlace file;
    ListeMotsPossedee liste;
    impl.DonnePropositions(requete, moteur, liste.mots, nullptr, file);
    // An empty list and a null first word are both treated as nothing found; the second test
    // relies on the first, since front() needs a non-empty list.
    if (liste.mots.empty() || !liste.mots.front())
        return std::nullopt;
    // No result language with the suffixed placeholders: the preview is the
    // summary or nothing, never a placeholder.
    return DonnePropositionPourMotResultat(trace, impl, *liste.mots.front(), requete, rechercheavancee::kCorrespond,
                                           eLangue::Invalide, 6);
}

// Works from the fragment alone, with no context, lock or borrowed interface. A fragment that the
// engine cannot read gives no value instead of an invalid language.
std::optional<eLangue> DonneLanguePourFragmentEncoday(UniChaine const &fragment)
{
    eLangue langue = eLangue::Invalide;
    if (!InterfaceRovavo::DonneLanguePourFragmentEncoday(fragment, langue))
        return std::nullopt;
    return langue;
}

// ---- Word discovery ----

std::optional<MotADecouvrir> DonneMotAuHasard(ContextePerso const &contexte, eLangue langue, eTypeMotHasard type,
                                              std::set<UniChaine> &exclus)
{
    int32_t genre = type;
    // Kinds above 11 fall back to 0, a draw from all categories. Negative kinds are not folded and
    // give no result below.
    if (genre > 11)
        genre = 0;
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl() || genre < 0)
        return std::nullopt;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    unsigned const masque = 1u << static_cast<int>(langue);
    InterfaceRovavo::OptionsMotUneCategorie const options(-1, -1, false, true);
    auto const categorie = [](int c) { return static_cast<eTypeCategoriePigeAleatoire>(c); };
    int exclusions = 0;
    for (int essai = 0; essai < 100; ++essai) {
        // Reset on each try, so a draw that finds nothing leaves null and cannot expose the word
        // freed in the previous round.
        InterfaceRovavo_MotResultat *brut = nullptr;
        std::optional<UniChaine> texte;
        switch (genre) {
        case 0:
            impl.DonneMotTouteCategorieAuHasard(&brut, nullptr, InterfaceRovavo::OptionsMotTouteCategorie(), masque);
            break;
        case 1:
            impl.DonneMotPour2CategorieAuHasard(categorie(0), categorie(1), &brut, options, masque);
            break;
        case 2:
            impl.DonneMotPour2CategorieAuHasard(categorie(4), categorie(5), &brut, options, masque);
            break;
        case 3:
            impl.DonneMotPour2CategorieAuHasard(categorie(2), categorie(3), &brut, options, masque);
            break;
        case 4:
            impl.DonneMotPourCategorieAuHasard(categorie(8), &brut, options, masque);
            break;
        case 5:
            impl.DonneMotFrequentAuHasard(&brut, options, masque);
            break;
        case 6:
            impl.DonneMotPourCategorieAuHasard(categorie(9), &brut, options, masque);
            break;
        case 7:
            // The engine keeps no etymology remarks to draw from.
            break;
        case 8: {
            UniChaine marque;
            UniChaine proverbe;
            UniChaine explication;
            impl.DonneMotAvecUnProverbeAuHasard(&brut, marque, proverbe, explication, options, masque);
            // The proverb is stored even if no word came with it, but in that case the try is
            // dropped below and the text goes with it.
            texte = proverbe;
            break;
        }
        case 9: {
            UniChaine definition;
            impl.DonneLocutionAuHasard(&brut, definition, options, masque);
            // The pointer is tested here because the general null check comes only after the
            // switch.
            if (brut)
                texte = brut->ChaineMot();
            break;
        }
        case 10:
            impl.DonneMotPourCategorieAuHasard(categorie(11), &brut, options, masque);
            break;
        case 11:
            impl.DonneMotPourCategorieAuHasard(categorie(12), &brut, options, masque);
            break;
        default:
            break;
        }
        // Takes ownership straight after the switch, so a rejected word is deleted at the end of
        // its round.
        MotResultatPtr const mot(brut);
        if (!mot)
            continue;
        bool dejaVu = false;
        if (exclus.count(mot->DonneClePrimaire(kClePrimaireMot)) != 0) {
            // The first 50 excluded draws are rejected and the 51st is accepted, marked as already
            // seen. Empty draws use up tries without counting here: after 60 empty draws, the 40
            // left cannot reach the limit, and if all are excluded the function returns nothing.
            if (++exclusions <= 50)
                continue;
            dejaVu = true;
        }
        MotADecouvrir d;
        d.mot = DonneMotPourMotResultat(impl, *mot);
        d.ouvrage = genre == 7 ? OuvrageHistorique : OuvrageDefinitions;
        d.texte = std::move(texte);
        d.dejaVu = dejaVu;
        return d;
    }
    return std::nullopt;
}

} // namespace dictionnaires
