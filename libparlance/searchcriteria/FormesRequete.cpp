// The display forms of a query: the short form of the headword field and of the
// lists of requests, the long sentence of the result page, and the triplet of
// texts (criterion, operator, value) the long form is built from.

#include <sstream>
#include <string>

#include <boost/locale/format.hpp>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/RechercheJokers.h"

namespace {

// Translation domain given to every message this file builds itself. Labels obtained from
// DescriptionCritere or from EtiquetteRangFrequenceRA arrive as ready-made messages and do not go
// through it.
constexpr char kDomaine[] = "Ling";

// boost::locale::format is used here on narrow strings, so UTF-16 texts go to UTF-8 for formatting
// and come back through DepuisUTF8.
std::string EnUTF8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

UniChaine DepuisUTF8(std::string const &texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// Every "{1}" of the pattern replaced by the value, in one pass. Used where the
// pattern joins outside text (an operator identifier read from a link is shown
// as itself), so that no brace of it can act as a format directive.
UniChaine RemplaceArgument(UniChaine const &modele, UniChaine const &valeur)
{
    std::u16string const &m = modele.Texte();
    std::u16string sortie;
    sortie.reserve(m.size() + valeur.Texte().size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        // The bound lets a marker at the very end match: for the 3-unit text "{1}", i is 0 and 0 +
        // 2 < 3 holds. A cut-off tail such as "{1" fails the test and is copied as plain text.
        if (m[i] == u'{' && i + 2 < m.size() && m[i + 1] == u'1' && m[i + 2] == u'}') {
            sortie += valeur.Texte();
            // Skips "1" and "}" (the loop's ++i has already accounted for "{"). The inserted value
            // is not scanned again, so a value that itself reads "{1}" stays as typed.
            i += 2;
        } else {
            sortie += m[i];
        }
    }
    return UniChaine(sortie);
}

// A translated message with its "{1}" filled by the locale's message formatting;
// a translation that defeats the format falls back to the plain replacement.
UniChaine FormateMessage(UniChaine const &message, UniChaine const &valeur)
{
    // Conversion to UTF-8, formatting and conversion back all sit inside the try, so a standard
    // exception from any of these steps leads to the plain replacement.
    try {
        std::ostringstream flux;
        // Keeps the process-wide locale out of the output. The value is already text at this
        // point, so 1234 comes out as "1234" with no digit grouping.
        flux.imbue(std::locale::classic());
        flux << (boost::locale::format(EnUTF8(message)) % EnUTF8(valeur));
        return DepuisUTF8(flux.str());
    } catch (std::exception const &) {
        // Starts again from the original message, so whatever the stream had received before the
        // exception is dropped.
        return RemplaceArgument(message, valeur);
    }
}

// Plain digits with a leading "-" for negative numbers, no grouping and no locale influence.
UniChaine Decimal(int n)
{
    return DepuisUTF8(std::to_string(n));
}

// The tags are added around an empty text too, so the result is never empty: a caller that must
// show nothing has to test the text before calling.
UniChaine EnGras(UniChaine const &texte)
{
    return UniChaine(u"<b>") + texte + UniChaine(u"</b>");
}

// Used for the and/or words between criteria. As with EnGras, an empty text still gives a pair of
// tags.
UniChaine Barre(UniChaine const &texte)
{
    return UniChaine(u"<s>") + texte + UniChaine(u"</s>");
}

// Lets a missing parameter be told apart from one that is there but empty. Triplet and
// AbregeeSimple compute this once for the operator and once for the expected value, and leave out
// the matching part when it is false.
bool Present(CritereSimpleRechercheAvancee const &critere, UniChaine const &nom)
{
    return critere.Parametres().Contient(nom);
}

// Called before the result of Present is looked at, so it relies on Parametre giving a usable
// reference even when the criterion has no operator.
UniChaine const &ChaineOperateur(CritereSimpleRechercheAvancee const &critere)
{
    return critere.Parametre(kParametreOperateur).ValeurChaine();
}

// Like ChaineOperateur, read up front and then mostly used behind a Present test; the returned
// reference is borrowed, not owned.
ValeurRechercheAvancee const &Attendu(CritereSimpleRechercheAvancee const &critere)
{
    return critere.Parametre(kParametreResultatAttendu);
}

using Groupe = CritereGroupeRechercheAvancee;

// ---- Long forms ----

// The texts of one language, as the triplet's rows need them.
struct Textes {
    // Held by reference: a Textes must not outlive the localisation context it was made from. The
    // public functions below build one for the length of a single call.
    ContexteLocalisation const &localisation;
    DLocale locale;

    UniChaine operator()(ChaineLocalisable const &message) const { return Localiser(message, localisation, locale); }
    // The French source text is the lookup id, and contexte tells apart messages that share the
    // same text. Both must match the catalogue character for character, accents and apostrophes
    // included.
    UniChaine Message(char const *id, char const *contexte = "") const
    {
        return (*this)(ChaineLocalisable(id, contexte, kDomaine));
    }
    // n plays two parts: it selects the plural form and it fills "{1}". With "{1} lettre" and "{1}
    // lettres", 1 gives "1 lettre" and 5 gives "5 lettres" in French.
    UniChaine Pluriel(char const *singulier, char const *pluriel, int n) const
    {
        // The form selector is unsigned, so a negative n is brought to 0 first; -1 would otherwise
        // become a huge count. The number shown is not clamped and stays "-1".
        UniChaine const modele = Localiser(ChaineLocalisablePluriel(singulier, pluriel, "", kDomaine),
                                           static_cast<uint64_t>(n < 0 ? 0 : n), localisation, locale);
        return FormateMessage(modele, Decimal(n));
    }
    // The unabbreviated label, empty for a class outside 1 to 6.
    UniChaine Rang(unsigned int rang) const { return (*this)(EtiquetteRangFrequenceRA(rang, false)); }
};

// These contexts are lookup keys for the translations, never shown to the user. Rewording one,
// even its quotes, makes it a different key.
constexpr char kContexteRime[] = "critère de recherche par rime. Ex.: \"rime avec bateau\"";
// The two contexts differ by their apostrophe; the catalogue holds both.
constexpr char kContexteGraphieDroite[] =
    "critère de recherche par graphie rectifiée. Ex.: \"graphie est/n'est pas rectifiée\"";
constexpr char kContexteGraphieCourbe[] =
    "critère de recherche par graphie rectifiée. Ex.: \"graphie est/n’est pas rectifiée\"";
// Goes with the sentence used when nothing lies below the lowest class, where no interval can be
// written.
constexpr char kContexteInferieure[] =
    "critère de recherche par fréquence très rare. Ex.: \"inférieure à très rare\"";
constexpr char kContexteSuperieure[] =
    "critère de recherche par fréquence très fréquente. Ex.: \"supérieure à très fréquent\"";
constexpr char kContexteIntervalle[] =
    "pour spécifier un intervalle dans un critère de recherche par fréquence. Ex.: \"très rare à assez fréquent\"";

// Ends of the frequency scale that EtiquetteRangFrequenceRA labels. TripletFrequence also compares
// with the literals 1, 2, 5 and 6, so a change of scale has to touch those tests as well.
constexpr unsigned int kRangFrequenceMin = 1;
constexpr unsigned int kRangFrequenceMax = 6;

// Rewrites a comparison as the interval of classes it covers: the lower end goes in critere, "à"
// in operateur and the upper end in valeur. "Below 4" becomes class 1 "à" class 3. Both ends are
// highlighted, since here critere holds a value and not the name of a criterion.
void TripletFrequence(Textes const &t, CritereSimpleRechercheAvancee const &critere, TripletChaineCritere &triplet)
{
    triplet.critereEnEvidence = true;
    triplet.valeurEnEvidence = true;
    int const n = Attendu(critere).ValeurNombre();
    UniChaine const &op = ChaineOperateur(critere);
    UniChaine const a = t.Message("à", kContexteIntervalle);
    // A negative k turns into a very large unsigned number, which has no label, so the result is
    // empty just as for 0 or 7.
    auto rang = [&](int k) { return t.Rang(static_cast<unsigned int>(k)); };
    // Strictly below n covers classes 1 to n - 1. For n = 2 only class 1 is left, so its label
    // stands alone without "à"; for n = 4 the triplet reads class 1 "à" class 3.
    if (op == kOperateurEstInferieur) {
        if (n == 1) {
            // Nothing is rarer than class 1, so the comparison is spelled out as "inférieure à
            // très rare". critere is now ordinary wording and loses its highlight.
            triplet.critere = t.Message("inférieure à", kContexteInferieure);
            triplet.critereEnEvidence = false;
        } else if (n != 2) {
            triplet.critere = rang(kRangFrequenceMin);
            triplet.operateur = a;
        }
        triplet.valeur = n == 1 ? rang(kRangFrequenceMin) : rang(n - 1);
    } else if (op == kOperateurEstSuperieur) {
        // Mirror case, covering classes n + 1 to 6: n = 3 gives class 4 "à" class 6, n = 5 gives
        // class 6 alone, and n = 6 is spelled out because no class is more frequent.
        if (n == 6) {
            triplet.critere = t.Message("supérieure à", kContexteSuperieure);
            triplet.critereEnEvidence = false;
        } else if (n != 5) {
            triplet.critere = rang(n + 1 < 6 ? n + 1 : 6);
            // A rank outside the scale has no label: no interval to show.
            if (!triplet.critere.EstVide())
                triplet.operateur = a;
        }
        triplet.valeur = rang(kRangFrequenceMax);
    } else if (op == kOperateurEstInferieurOuEgal) {
        // The bound itself is included: n = 4 gives class 1 "à" class 4, and n = 1 shrinks to the
        // single label of class 1.
        if (n != 1) {
            triplet.critere = rang(kRangFrequenceMin);
            triplet.operateur = a;
        }
        triplet.valeur = rang(n);
    } else if (op == kOperateurEstSuperieurOuEgal) {
        // Same rule from the other side: n = 4 gives class 4 "à" class 6, and n = 6 leaves the
        // label of class 6 alone.
        if (n != 6) {
            triplet.critere = rang(n);
            triplet.operateur = a;
        }
        triplet.valeur = rang(kRangFrequenceMax);
    } else {
        // Equality and any operator not handled above: the label of class n by itself.
        triplet.valeur = rang(n);
    }
}

// Picks the wording by the criterion's identifier and fills only the parts that exist;
// PhraseSimple and PhraseFormatee later skip an empty critere and fit the value around the
// operator. An operator text may hold "{1}" to say where the value goes. A new criterion with no
// branch of its own gets the generic wording at the end.
TripletChaineCritere Triplet(Textes const &t, CritereSimpleRechercheAvancee const &critere,
                             DescriptionCritere const &description)
{
    TripletChaineCritere triplet;
    // The value is the highlighted part by default; the frequency and corrected-spelling branches
    // adjust the flags when the meaning sits elsewhere.
    triplet.valeurEnEvidence = true;
    UniChaine const &ident = critere.Ident();
    bool const avecOperateur = Present(critere, kParametreOperateur);
    bool const avecAttendu = Present(critere, kParametreResultatAttendu);
    UniChaine const &op = ChaineOperateur(critere);
    ValeurRechercheAvancee const &attendu = Attendu(critere);
    auto etiquetteOp = [&](UniChaine const &x) {
        return description.PreteEtiquetteOperateurCritere(t.localisation, t.locale, x);
    };
    auto etiquetteValeur = [&](UniChaine const &x) {
        return description.PreteEtiquetteValeurEnumerationCritere(t.localisation, t.locale, x);
    };
    auto etiquetteCritere = [&] { return t(description.Etiquette()).Minusculise(); };
    // For criteria whose value is a word form and not an item of an enumeration: valeur takes
    // ValeurForme directly. Operator and value are filled independently, so one may be missing
    // without the other.
    auto operateurEtForme = [&] {
        if (avecOperateur)
            triplet.operateur = etiquetteOp(op);
        if (avecAttendu)
            triplet.valeur = attendu.ValeurForme();
    };
    // The number and its unit together make the value, and critere stays empty: "plus de" with "5
    // lettres". An operator other than strictly above or strictly below adds no word, which leaves
    // "5 lettres".
    auto nombre = [&](char const *singulier, char const *pluriel) {
        if (avecOperateur) {
            if (op == kOperateurEstSuperieur)
                triplet.operateur = t.Message("plus de");
            else if (op == kOperateurEstInferieur)
                triplet.operateur = t.Message("moins de");
        }
        if (avecAttendu)
            triplet.valeur = t.Pluriel(singulier, pluriel, attendu.ValeurNombre());
    };

    if (ident == kCritereMot) {
        if (avecOperateur) {
            // The label of the anagram operator takes the place of the criterion's name, and
            // operateur stays empty so that it is not said twice.
            if (op == kOperateurAnagramme) {
                triplet.critere = etiquetteOp(kOperateurAnagramme);
            } else {
                triplet.critere = etiquetteCritere();
                // The exclusive operators borrow the label of their ordinary counterpart. A search
                // for w + "?*" and one for w + "*" therefore read the same in the sentence, though
                // they do not match the same words.
                if (op == kOperateurCommenceParExclusif)
                    triplet.operateur = etiquetteOp(kOperateurCommencePar);
                else if (op == kOperateurTermineParExclusif)
                    triplet.operateur = etiquetteOp(kOperateurTerminePar);
                else if (op == kOperateurContientExclusif)
                    triplet.operateur = etiquetteOp(kOperateurContient);
                else
                    triplet.operateur = etiquetteOp(op);
            }
            if (avecAttendu)
                triplet.valeur = etiquetteValeur(attendu.ValeurChaine());
        } else {
            // Without an operator only the criterion's name is shown, even if an expected value is
            // present.
            triplet.critere = etiquetteCritere();
        }
    } else if (ident == kCritereDefinition) {
        triplet.critere = t.Message("définition");
        operateurEtForme();
    } else if (ident == kCritereMotCompose) {
        triplet.critere = t.Message("mot composé");
        operateurEtForme();
    } else if (ident == kCritereTraduction) {
        triplet.critere = t.Message("traduction de");
        operateurEtForme();
    } else if (ident == kCritereNombreDeLettres) {
        nombre("{1} lettre", "{1} lettres");
    } else if (ident == kCritereNombreDeSyllabes) {
        nombre("{1} syllabe", "{1} syllabes");
    } else if (ident == kCritereFrequence) {
        TripletFrequence(t, critere, triplet);
    } else if (ident == kCritereRime) {
        triplet.critere = t.Message("rime avec", kContexteRime);
        if (avecAttendu) {
            triplet.valeur = attendu.ValeurForme();
            // Details that identify the rhyme word beyond its spelling, stored as text under fixed
            // keys. The sentence builders below do not read them; they are there for users of the
            // triplet, who look them up by these exact names.
            triplet.valeursSupplementaires.Insere(UniChaine(u"noMotPourFragment"),
                                                  DepuisUTF8(std::to_string(attendu.ValeurNoMot())));
            // eLangue is a scoped enumeration and does not convert to a number by itself, hence
            // the cast before std::to_string.
            triplet.valeursSupplementaires.Insere(
                UniChaine(u"languePourFragment"),
                DepuisUTF8(std::to_string(static_cast<int32_t>(attendu.ValeurLangue()))));
            triplet.valeursSupplementaires.Insere(UniChaine(u"identPourFragment"), T(attendu.ValeurIdentDico()));
        }
    } else if (ident == kCritereNiveauDeLangue || ident == kCritereNombre || ident == kCritereGenre) {
        // critere stays empty: the operator's label followed by the value's label makes the whole
        // phrase.
        if (avecOperateur)
            triplet.operateur = etiquetteOp(op);
        if (avecAttendu)
            triplet.valeur = etiquetteValeur(attendu.ValeurChaine());
    } else if (ident == kCritereGraphieRectifiee) {
        // The yes/no answer is expressed by the verb, so it goes in operateur: "graphie" + "n’est
        // pas" + "rectifiée". Each message must keep its own context constant, straight or curly
        // apostrophe, to find its translation.
        triplet.critere = t.Message("graphie", kContexteGraphieDroite);
        if (avecAttendu) {
            if (attendu.ValeurChaine() == kGraphieRectifieeNon)
                triplet.operateur = t.Message("n’est pas", kContexteGraphieCourbe);
            else if (attendu.ValeurChaine() == kGraphieRectifieeOui)
                triplet.operateur = t.Message("est", kContexteGraphieDroite);
        }
        // A fixed word, set even when there is no expected value. The highlight moves from it to
        // the verb, the part that changes.
        triplet.valeur = t.Message("rectifiée", kContexteGraphieCourbe);
        triplet.operateurEnEvidence = true;
        triplet.valeurEnEvidence = false;
    } else if (ident == kCritereLangueOrigine) {
        // The value lands inside this pattern and not after it. The label is the feminine one
        // because it agrees with "origine".
        triplet.operateur = t.Message("est d’origine {1}");
        if (avecAttendu)
            triplet.valeur = t(DonneEtiquetteFemininCritereLangueOrigine(attendu.ValeurChaine()));
    } else if (ident == kCritereProverbe) {
        // The theme is shown as stored, without an enumeration label, at the "{1}" of the pattern.
        triplet.operateur = t.Message("thème du proverbe est {1}");
        if (avecAttendu)
            triplet.valeur = attendu.ValeurChaine();
    } else if (ident == kCriterePositifNegatif || ident == kCritereFortFaible) {
        triplet.operateur = t.Message("est");
        if (avecAttendu)
            triplet.valeur = etiquetteValeur(attendu.ValeurChaine()).Minusculise();
    } else {
        // Generic wording for the other criteria: lower-cased name, operator label, and the
        // value's label from the description.
        triplet.critere = etiquetteCritere();
        if (avecOperateur)
            triplet.operateur = etiquetteOp(op);
        if (avecAttendu)
            triplet.valeur = etiquetteValeur(attendu.ValeurChaine());
    }
    return triplet;
}

// Decides who places the value: an operator text with "{1}" does it itself, otherwise the phrase
// builders append the marker after the operator.
bool ContientArgument(UniChaine const &texte)
{
    return texte.Texte().find(u"{1}") != std::u16string::npos;
}

// Joins the triplet without markup. "plus de" with "5 lettres" first becomes the pattern "plus de
// {1}", then "plus de 5 lettres"; "est d’origine {1}" is used as it stands.
UniChaine PhraseSimple(TripletChaineCritere const &triplet)
{
    UniChaine sortie;
    if (!triplet.critere.EstVide())
        sortie += triplet.critere + UniChaine(u" ");
    UniChaine modele = triplet.operateur;
    if (!triplet.valeur.EstVide() && !ContientArgument(modele)) {
        if (!triplet.operateur.EstVide())
            modele += UniChaine(u" ");
        modele += UniChaine(u"{1}");
    }
    // The value enters only here, through the one-pass replacement, so braces typed by the user
    // are never read as a marker. With an empty value, a "{1}" in the operator is replaced by
    // nothing.
    sortie += RemplaceArgument(modele, triplet.valeur);
    return sortie;
}

// Same assembly as PhraseSimple, with bold set on each part by its own flag; a change in the order
// or spacing of one has to be made in the other.
UniChaine PhraseFormatee(TripletChaineCritere const &triplet)
{
    UniChaine sortie;
    if (!triplet.critere.EstVide())
        sortie += (triplet.critereEnEvidence ? EnGras(triplet.critere) : triplet.critere) + UniChaine(u" ");
    // Highlighting the operator wraps the whole pattern, and a "{1}" inside it is kept, so the
    // test below gives the same answer as on the bare text.
    UniChaine modele = triplet.operateurEnEvidence ? EnGras(triplet.operateur) : triplet.operateur;
    UniChaine valeur = triplet.valeur;
    if (!triplet.valeur.EstVide() && !ContientArgument(modele)) {
        if (!triplet.operateur.EstVide())
            modele += UniChaine(u" ");
        // When the marker is appended here, the bold tags go around the marker in the pattern and
        // the value is inserted untouched.
        modele += UniChaine(triplet.valeurEnEvidence ? u"<b>{1}</b>" : u"{1}");
    } else if (triplet.valeurEnEvidence) {
        // When the operator places the value itself, the pattern cannot be edited around the
        // marker, so the value carries the tags: in "est d’origine latine" only "latine" is bold.
        // An empty value also comes here, but its tags show up only if the pattern has a "{1}".
        valeur = EnGras(valeur);
    }
    sortie += RemplaceArgument(modele, valeur);
    return sortie;
}

// Gives the description that matches the criterion's identifier for this locale, as a borrowed
// reference.
DescriptionCritere const &Description(DLocale locale, CritereSimpleRechercheAvancee const &critere)
{
    return PreteDescriptionsCritereCommun(locale, critere.Ident());
}

// The word of a group's logical operator, motPour(true) for "and" and
// motPour(false) for "or"; empty for any other operator.
template <typename MotPour>
UniChaine MotOperateur(Groupe const &groupe, MotPour &&motPour)
{
    if (groupe.TypeOperateurLogique() == Groupe::eTypeOperateurLogique::kEt)
        return motPour(true);
    if (groupe.TypeOperateurLogique() == Groupe::eTypeOperateurLogique::kOu)
        return motPour(false);
    return UniChaine();
}

// The group's active criteria as forme gives them, one a line, each line but
// the last ending with the operator's word.
template <typename Forme>
UniChaine LignesDuGroupe(Groupe const &groupe, UniChaine const &mot, Forme &&forme)
{
    // Holds the space before the operator's word, so a line ends as "... ET" and the next
    // criterion starts on a new line.
    UniChaine const separateur = UniChaine(u" ") + mot;
    UniChaine sortie;
    for (auto const &enfant : groupe.DonneCriteres()) {
        // Skipped before any separator is written, so no stray operator is left: A, an inactive B,
        // then C give "A ET", a line break and "C".
        if (!enfant || !enfant->EstActif())
            continue;
        // Tests the text produced so far and not the child's position: leading children whose form
        // is empty do not leave an operator at the top.
        if (!sortie.EstVide())
            sortie += separateur + UniChaine(u"\n");
        sortie += forme(enfant);
    }
    return sortie;
}

// Walks the request recursively. A nested group contributes its own lines in place, with its own
// operator word and no brackets around them. A null request gives an empty text.
UniChaine FormeLongue(Textes const &t, std::shared_ptr<CritereRechercheAvancee> const &requete, bool formatage)
{
    if (!requete)
        return UniChaine();
    if (!requete->EstUnGroupe()) {
        // The cast is unchecked and rests on EstUnGroupe: whatever is not a group must be a simple
        // criterion.
        auto const simple = std::static_pointer_cast<CritereSimpleRechercheAvancee>(requete);
        TripletChaineCritere const triplet = Triplet(t, *simple, Description(t.locale, *simple));
        return formatage ? PhraseFormatee(triplet) : PhraseSimple(triplet);
    }
    auto const &groupe = static_cast<Groupe const &>(*requete);
    // Upper-case ids, distinct from the "et" and "ou" that the short form looks up.
    UniChaine mot = MotOperateur(groupe, [&t](bool et) { return t.Message(et ? "ET" : "OU"); });
    if (formatage)
        mot = Barre(mot);
    return LignesDuGroupe(groupe, mot, [&](auto const &enfant) { return FormeLongue(t, enfant, formatage); });
}

// ---- Short form ----

UniChaine FormeAbregee(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> const &requete,
                       bool masqueCorrespond, bool masqueOperateurs, bool formatage);

// The sign a short form puts before a compared number: "> " and "< ", and with
// larges also "\u2265 " and "\u2264 "; nothing for any other operator.
UniChaine SigneComparaison(UniChaine const &op, bool larges)
{
    if (op == kOperateurEstSuperieur)
        return UniChaine(u"> ");
    if (op == kOperateurEstInferieur)
        return UniChaine(u"< ");
    if (larges && op == kOperateurEstSuperieurOuEgal)
        return UniChaine(u"\u2265 ");
    if (larges && op == kOperateurEstInferieurOuEgal)
        return UniChaine(u"\u2264 ");
    return UniChaine();
}

// Compact wording, with signs in place of words where possible and abbreviated names. Each
// criterion returns from its own branch, and the grammatical category, the domain and unlisted
// criteria share the end. masqueCorrespond and masqueOperateurs act on the word criterion alone.
UniChaine AbregeeSimple(ContextePerso const &contexte, CritereSimpleRechercheAvancee const &critere,
                        bool masqueCorrespond, bool masqueOperateurs, bool formatage)
{
    DescriptionCritere const &description = PreteDescriptionsCritereCommun(contexte, critere.Ident());
    UniChaine const &ident = critere.Ident();
    bool const avecOperateur = Present(critere, kParametreOperateur);
    bool const avecAttendu = Present(critere, kParametreResultatAttendu);
    UniChaine const &op = ChaineOperateur(critere);
    ValeurRechercheAvancee const &attendu = Attendu(critere);
    UniChaine const espace(u" ");
    // Lets every branch ask for bold without testing formatage itself.
    auto gras = [formatage](UniChaine const &texte) { return formatage ? EnGras(texte) : texte; };
    auto message = [&contexte](char const *id, char const *ctx) -> UniChaine {
        return Localiser(contexte, ChaineLocalisable(id, ctx, kDomaine));
    };
    auto etiquetteOp = [&](UniChaine const &x) { return description.PreteEtiquetteOperateurCritere(contexte, x); };
    auto etiquetteValeur = [&](UniChaine const &x) {
        return description.PreteEtiquetteValeurEnumerationCritere(contexte, x);
    };
    // The space belongs to the operator, so none is left behind when there is no operator.
    auto opEtEspace = [&] { return avecOperateur ? etiquetteOp(op) + espace : UniChaine(); };
    // Same plural handling as Textes::Pluriel, but with a sign: strictly above 5 gives "> 5
    // lettres", where only "5 lettres" can be bold. Inclusive comparisons get no sign here.
    auto nombre = [&](char const *singulier, char const *pluriel, char const *ctx) {
        UniChaine sortie;
        if (avecOperateur)
            sortie += SigneComparaison(op, false);
        if (avecAttendu) {
            int const n = attendu.ValeurNombre();
            UniChaine const modele = Localiser(contexte, ChaineLocalisablePluriel(singulier, pluriel, ctx, kDomaine),
                                               static_cast<uint64_t>(n < 0 ? 0 : n));
            sortie += gras(FormateMessage(modele, Decimal(n)));
        }
        return sortie;
    };

    if (ident == kCritereMot) {
        // Differs from the long form, which still shows the criterion's name in this case.
        if (!avecOperateur)
            return UniChaine();
        UniChaine sortie;
        // With the operators hidden, the searched word is all that remains.
        if (!masqueOperateurs) {
            UniChaine etiquette;
            if (op == kOperateurAnagramme)
                etiquette = etiquetteOp(kOperateurAnagramme);
            else if (op == kOperateurTermineParExclusif)
                etiquette = etiquetteOp(kOperateurTerminePar);
            else if (op == kOperateurCommenceParExclusif)
                etiquette = etiquetteOp(kOperateurCommencePar);
            else if (op == kOperateurContientExclusif)
                etiquette = etiquetteOp(kOperateurContient);
            else if (!(masqueCorrespond && op == kOperateurCorrespond))
                etiquette = etiquetteOp(op);
            // A hidden "correspond" leaves the label empty; the test keeps a lone space from
            // coming before the word.
            if (!etiquette.EstVide())
                sortie += etiquette + espace;
        }
        if (avecAttendu)
            sortie += gras(etiquetteValeur(attendu.ValeurChaine()));
        return sortie;
    }
    // Abbreviated name, operator, then the word form. Unlike the long form, the value passes
    // through the enumeration label lookup.
    auto motEtForme = [&](char const *id, char const *ctx) {
        UniChaine sortie = message(id, ctx) + espace + opEtEspace();
        if (avecAttendu)
            sortie += gras(etiquetteValeur(attendu.ValeurForme()));
        return sortie;
    };
    if (ident == kCritereDefinition)
        return motEtForme("déf.",
                          "forme abrégée du critère de recherche \"définition\" pour affichage dans la vedette");
    if (ident == kCritereTraduction)
        return motEtForme("trad.",
                          "forme abrégée du critère de recherche \"traduction\" pour affichage dans la vedette");
    if (ident == kCritereProverbe) {
        // The operator is not shown: "prov. sur" already links to the theme.
        UniChaine sortie =
            message("prov. sur", "forme abrégée du critère de recherche \"proverbe\" pour affichage dans la vedette") +
            espace;
        if (avecAttendu)
            sortie += gras(attendu.ValeurChaine());
        return sortie;
    }
    if (ident == kCritereNombreDeLettres)
        return nombre("{1} lettre", "{1} lettres", "l'argument est le nombre de lettres");
    if (ident == kCritereNombreDeSyllabes)
        return nombre("{1} syllabe", "{1} syllabes", "l'argument est le nombre de syllabes");
    if (ident == kCritereFrequence) {
        UniChaine sortie;
        if (avecOperateur)
            sortie += SigneComparaison(op, true);
        if (avecAttendu) {
            int const n = attendu.ValeurNombre();
            // A negative class is brought to 0, which has no label, so nothing but the sign can
            // appear.
            UniChaine const etiquette =
                Localiser(contexte, EtiquetteRangFrequenceRA(static_cast<unsigned int>(n < 0 ? 0 : n), false));
            sortie += gras(etiquette);
        }
        return sortie;
    }
    if (ident == kCritereRime) {
        // A rhyme has no abbreviation and reuses the long sentence. Those functions take a shared
        // pointer while only a reference is at hand, hence the copy.
        auto const simple = std::make_shared<CritereSimpleRechercheAvancee>(critere);
        return formatage ? CtrlRechercheAvancee::PreteFormeLongueAvecFormatage(contexte, simple)
                         : CtrlRechercheAvancee::PreteFormeLongue(contexte, simple, false);
    }
    if (ident == kCritereNiveauDeLangue) {
        UniChaine sortie;
        // Only the negative operator is worth a sign; any other leaves the level's label alone.
        if (avecOperateur && op == kOperateurNEstPas)
            sortie += UniChaine(u"\u2260 ");
        if (avecAttendu)
            sortie += gras(etiquetteValeur(attendu.ValeurChaine()));
        return sortie;
    }
    if (ident == kCritereNombre || ident == kCritereGenre) {
        UniChaine sortie = opEtEspace();
        if (avecAttendu)
            sortie += gras(etiquetteValeur(attendu.ValeurChaine()));
        return sortie;
    }
    if (ident == kCritereGraphieRectifiee) {
        // The whole phrase depends on the yes/no value, so without one nothing is shown.
        if (!avecAttendu)
            return UniChaine();
        constexpr char ctx[] =
            "forme abrégée du critère de recherche par graphie rectifiée pour affichage dans la vedette";
        UniChaine verbe;
        if (attendu.ValeurChaine() == kGraphieRectifieeNon)
            verbe = message("n’est pas", ctx);
        else if (attendu.ValeurChaine() == kGraphieRectifieeOui)
            verbe = message("est", ctx);
        if (formatage)
            verbe = EnGras(verbe);
        return verbe + espace + message("rectifiée", ctx);
    }
    if (ident == kCritereLangueOrigine) {
        // The adjective alone, in its abbreviated feminine form, with neither name nor operator.
        return gras(Localiser(contexte, DonneEtiquetteAbregeeFemininCritereLangueOrigine(attendu.ValeurChaine())));
    }
    if (ident == kCritereMotCompose)
        return motEtForme("mot comp.",
                          "forme abrégée du critère de recherche \"mot composé\" pour affichage dans la vedette");
    // Only the category and the domain get a prefix; any other criterion starts directly with its
    // operator.
    UniChaine sortie;
    if (ident == kCritereCategorieGrammaticale)
        sortie = message("cat.", "forme abrégée du critère de recherche \"catégorie\" pour affichage dans la vedette") +
                 espace;
    else if (ident == kCritereDomaine)
        sortie = message("dom.", "forme abrégée du critère de recherche \"domaine\" pour affichage dans la vedette") +
                 espace;
    sortie += opEtEspace();
    // Uses the abbreviated value label, where the long form takes the full one.
    if (avecAttendu)
        sortie += gras(description.PreteEtiquetteAbregeeValeurEnumerationCritere(contexte, attendu.ValeurChaine()));
    return sortie;
}

// Recursive counterpart of FormeLongue for the short form. Null gives an empty text, and the cast
// to a simple criterion again rests on EstUnGroupe.
UniChaine FormeAbregee(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> const &requete,
                       bool masqueCorrespond, bool masqueOperateurs, bool formatage)
{
    if (!requete)
        return UniChaine();
    if (!requete->EstUnGroupe())
        return AbregeeSimple(contexte, static_cast<CritereSimpleRechercheAvancee const &>(*requete), masqueCorrespond,
                             masqueOperateurs, formatage);
    auto const &groupe = static_cast<Groupe const &>(*requete);
    UniChaine mot = MotOperateur(groupe, [&contexte](bool et) {
        return UniChaine(Localiser(contexte, ChaineLocalisable(et ? "et" : "ou", "", kDomaine)));
    });
    // The formatted variant upper-cases the already translated word instead of looking up another
    // message, so "et" becomes "ET" before it is tagged.
    if (formatage)
        mot = Barre(mot.Majusculise());
    // Operators may be hidden only under a group that counts as a simple search. The flags are
    // combined on the way down, so once one group turns them off they stay off for everything
    // nested in it.
    bool const simple = groupe.EstRechercheSimple();
    return LignesDuGroupe(groupe, mot, [&](auto const &enfant) {
        return FormeAbregee(contexte, enfant, masqueCorrespond && simple, masqueOperateurs && simple, formatage);
    });
}

// Searches depth first and stops at the first active criterion whose value accepts wildcards.
// motJoker may be null; it is written only when the result is true.
bool AvecJoker(ContextePerso const &contexte, std::shared_ptr<CritereRechercheAvancee> const &requete,
               UniChaine *motJoker)
{
    if (!requete)
        return false;
    if (requete->EstUnGroupe()) {
        // Inactive children are passed over, as in the displayed forms, so a wildcard in a
        // disabled criterion does not count.
        for (auto const &enfant : static_cast<Groupe const &>(*requete).DonneCriteres())
            if (enfant && enfant->EstActif() && AvecJoker(contexte, enfant, motJoker))
                return true;
        return false;
    }
    auto const simple = std::static_pointer_cast<CritereSimpleRechercheAvancee>(requete);
    // The test bears on the value as the long form displays it, labels and units included, and not
    // on the raw parameter.
    TripletChaineCritere const triplet = CtrlRechercheAvancee::PreteTripletFormeLong(
        contexte, simple, PreteDescriptionsCritereCommun(contexte, simple->Ident()));
    if (!rdico::ChainePermetRechercheJokers(T(triplet.valeur)))
        return false;
    if (motJoker)
        *motJoker = triplet.valeur;
    return true;
}

} // namespace

// A null criterion gives a default triplet. The temporary Textes lives until Triplet has returned,
// and the triplet comes back by value, so nothing refers to it afterwards.
TripletChaineCritere CtrlRechercheAvancee::PreteTripletFormeLong(ContexteLocalisation const &localisation,
                                                                 DLocale locale,
                                                                 std::shared_ptr<CritereSimpleRechercheAvancee> critere,
                                                                 DescriptionCritere const &description)
{
    if (!critere)
        return TripletChaineCritere();
    return Triplet(Textes{localisation, locale}, *critere, description);
}

// Takes the localisation and the locale from the user's context, then follows the same path as the
// overload above.
TripletChaineCritere CtrlRechercheAvancee::PreteTripletFormeLong(ContextePerso const &contexte,
                                                                 std::shared_ptr<CritereSimpleRechercheAvancee> critere,
                                                                 DescriptionCritere const &description)
{
    return PreteTripletFormeLong(contexte.DonneContexteLocalisation(), contexte.DonneLocale(), std::move(critere),
                                 description);
}

UniChaine CtrlRechercheAvancee::PreteFormeLongue(ContexteLocalisation const &localisation, DLocale locale,
                                                 std::shared_ptr<CritereRechercheAvancee> requete, bool formatage)
{
    return FormeLongue(Textes{localisation, locale}, requete, formatage);
}

UniChaine CtrlRechercheAvancee::PreteFormeLongue(ContextePerso const &contexte,
                                                 std::shared_ptr<CritereRechercheAvancee> requete, bool formatage)
{
    return PreteFormeLongue(contexte.DonneContexteLocalisation(), contexte.DonneLocale(), std::move(requete),
                            formatage);
}

// For one simple criterion, gives the same text as PreteFormeLongue with formatage set to true.
UniChaine CtrlRechercheAvancee::PreteFormeLongueAvecFormatage(ContexteLocalisation const &localisation,
                                                              DLocale locale,
                                                              std::shared_ptr<CritereSimpleRechercheAvancee> critere)
{
    if (!critere)
        return UniChaine();
    Textes const t{localisation, locale};
    return PhraseFormatee(Triplet(t, *critere, Description(locale, *critere)));
}

UniChaine CtrlRechercheAvancee::PreteFormeLongueAvecFormatage(ContextePerso const &contexte,
                                                              std::shared_ptr<CritereSimpleRechercheAvancee> critere)
{
    return PreteFormeLongueAvecFormatage(contexte.DonneContexteLocalisation(), contexte.DonneLocale(),
                                         std::move(critere));
}

// Starts the recursion with the caller's flags; whether they reach the criteria of a group depends
// on that group being a simple search.
UniChaine CtrlRechercheAvancee::PreteFormeAbregee(ContextePerso const &contexte,
                                                  std::shared_ptr<CritereRechercheAvancee> requete,
                                                  bool masqueCorrespond, bool masqueOperateurs, bool formatage)
{
    return FormeAbregee(contexte, requete, masqueCorrespond, masqueOperateurs, formatage);
}

bool CtrlRechercheAvancee::EstRechercheAvecJoker(ContextePerso const &contexte,
                                                 std::shared_ptr<CritereRechercheAvancee> requete,
                                                 UniChaine *motJoker)
{
    return AvecJoker(contexte, requete, motJoker);
}
