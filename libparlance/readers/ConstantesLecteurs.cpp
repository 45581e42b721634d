/*
 * Recognises marks at the ends of UTF-16 texts and builds new texts from them, for the diacro and
 * historique readers. Inputs are read through views made by V and tested with CommencePar and
 * FinitPar; functions that edit work on a std::u16string and return a fresh UniChaine, so
 * arguments are never changed. The only shared state is the constants. Those of type UniChaine are
 * built at load, so functions using them must not be called from another file's static
 * initialisers.
 */
#include "libparlance/readers/ConstantesLecteurs.h"

#include <string>

// The constinit keyword makes compilation fail if the text would need construction at run time, so
// these constants do not depend on load order.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

namespace {

using Vue = std::u16string_view;

// The view owns nothing: the string passed in must outlive it.
Vue V(nbk::ChaineN const &c)
{
    return c.Prete();
}

Vue V(UniChaine const &c)
{
    return c.Texte();
}

// substr stops at the end of the text, so a text shorter than debut compares unequal instead of
// failing.
bool CommencePar(Vue t, Vue debut)
{
    return t.substr(0, debut.size()) == debut;
}

// The size test must come first: without it the subtraction would wrap and substr would throw.
bool FinitPar(Vue t, Vue fin)
{
    return t.size() >= fin.size() && t.substr(t.size() - fin.size()) == fin;
}

// Counts y and the ligatures œ and æ as vowels; h is not one.
bool EstVoyelle(char16_t c)
{
    static constexpr std::u16string_view kVoyelles =
        u"aeiouyAEIOUY\u00E0\u00E2\u00E4\u00E9\u00E8\u00EA\u00EB\u00EE\u00EF\u00F4\u00F6\u00F9\u00FB\u00FC\u00FF"
        u"\u0153\u00E6\u00C0\u00C2\u00C4\u00C9\u00C8\u00CA\u00CB\u00CE\u00CF\u00D4\u00D6\u00D9\u00DB\u00DC\u0152\u00C6";
    return kVoyelles.find(c) != std::u16string_view::npos;
}

} // namespace

namespace diacro {

UniChaine const kTexteNaissanceHerite("hérité", UniChaine::kCodageUTF8);
UniChaine const kTexteNaissanceEmprunte("emprunté", UniChaine::kCodageUTF8);
UniChaine const kTexteNaissanceCree("créé", UniChaine::kCodageUTF8);

TEXTE_STATIQUE(kMarqueVoirMot, u"voirmot_reste_");
TEXTE_STATIQUE(kTexteIdMot, u"\" idMot=\"");
TEXTE_STATIQUE(kTexteIdMotFlexion, u"\" idMotFlexion=\"");
TEXTE_STATIQUE(kPremierePersonne, u"premi\u00E8re personne");
TEXTE_STATIQUE(kDeuxiemePersonne, u"deuxi\u00E8me personne");
TEXTE_STATIQUE(kTroisiemePersonne, u"troisi\u00E8me personne");
TEXTE_STATIQUE(kIntroALa, u"\u00E0 la ");
TEXTE_STATIQUE(kIntroAL, u"\u00E0 l\u2019");
TEXTE_STATIQUE(kIntroAu, u"au ");
TEXTE_STATIQUE(kFinAffixeJoint, u"\u2060-");
TEXTE_STATIQUE(kFinAffixeJointEntite, u"&#x2060;-");
TEXTE_STATIQUE(kDebutAffixeJoint, u"-\u2060");
TEXTE_STATIQUE(kDebutAffixeJointEntite, u"-&#x2060;");

UniChaine DonneChaineTypeNaissance(int type)
{
    switch (type) {
    case 1: return kTexteNaissanceHerite;
    case 2: return kTexteNaissanceEmprunte;
    case 4: return kTexteNaissanceCree;
    default: return UniChaine();
    }
}

// The placeholder stands inside a quoted attribute. With forme "mer" and keys 7 and 9,
// voirmot_reste_12 becomes mer" idMot="7" idMotFlexion="9, where the remark's own closing quote
// ends the last value.
UniChaine AjusteLienMotRemarque(UniChaine const &remarque, ResolutionFlexion const &resolution)
{
    Vue const t = V(remarque);
    Vue const marque = V(kMarqueVoirMot);
    std::u16string sortie;
    std::size_t pos = 0;
    while (true) {
        std::size_t const trouve = t.find(marque, pos);
        if (trouve == Vue::npos)
            break;
        std::size_t fin = trouve + marque.size();
        uint64_t numero = 0;
        bool debordement = false;
        while (fin < t.size() && t[fin] >= u'0' && t[fin] <= u'9') {
            // Tested before multiplying: up to 1844674407370955160, times ten plus 9 still fits in
            // 64 bits. The flag stays set while the remaining digits are consumed, so that the
            // whole run is copied back.
            debordement = debordement || numero > (UINT64_MAX - 9) / 10;
            numero = numero * 10 + static_cast<uint64_t>(t[fin] - u'0');
            ++fin;
        }
        LienFlexion lien;
        sortie.append(t.substr(pos, trouve - pos));
        // An empty resolution is tested before the call because calling an empty std::function
        // throws.
        if (fin == trouve + marque.size() || debordement || !resolution || !resolution(numero, lien)) {
            sortie.append(t.substr(trouve, fin - trouve));
        } else {
            for (char16_t const c : V(lien.forme)) {
                switch (c) {
                case u'&': sortie += u"&amp;"; break;
                case u'<': sortie += u"&lt;"; break;
                case u'"': sortie += u"&quot;"; break;
                default: sortie += c;
                }
            }
            sortie += V(kTexteIdMot);
            sortie += V(lien.idMot);
            sortie += V(kTexteIdMotFlexion);
            sortie += V(lien.idMotFlexion);
        }
        // Resuming after the digits guarantees progress, and inserted text is never scanned again.
        pos = fin;
    }
    sortie.append(t.substr(pos));
    return UniChaine(sortie);
}

// The persons begin with consonants, so without their own test they would get "au ". For example
// "infinitif" gives "à l’" and "participe" gives "au ", as does an empty description. The
// reference designates a static constant and stays valid.
nbk::ChaineN const &IntroductionDescription(UniChaine const &description)
{
    Vue const t = V(description);
    for (nbk::ChaineN const *personne : {&kPremierePersonne, &kDeuxiemePersonne, &kTroisiemePersonne})
        if (CommencePar(t, V(*personne)))
            return kIntroALa;
    if (!t.empty() && EstVoyelle(t.front()))
        return kIntroAL;
    return kIntroAu;
}

// For example "anti-" and "-acide" lose their hyphens, then the i goes before the a, giving
// "antacide" with the joining mark in front.
UniChaine JoinsAffixes(UniChaine const &premierePartie, UniChaine const &secondePartie)
{
    std::u16string premier(V(premierePartie));
    std::u16string second(V(secondePartie));
    // The longer marks are tried before the bare hyphen, which also ends them; the other order
    // would leave U+2060 or its entity in the word. The same holds for the beginnings below.
    if (FinitPar(premier, V(kFinAffixeJoint)))
        premier.resize(premier.size() - kFinAffixeJoint.Longueur());
    else if (FinitPar(premier, V(kFinAffixeJointEntite)))
        premier.resize(premier.size() - kFinAffixeJointEntite.Longueur());
    else if (FinitPar(premier, u"-"))
        premier.pop_back();
    // A second part of one character or none is kept as it is; a short first
    // part (the privative "a-") still joins: "a-" and "-moral" give "amoral".
    if (second.size() <= 1)
        return secondePartie;
    if (CommencePar(second, V(kDebutAffixeJoint)))
        second.erase(0, kDebutAffixeJoint.Longueur());
    else if (CommencePar(second, V(kDebutAffixeJointEntite)))
        second.erase(0, kDebutAffixeJointEntite.Longueur());
    else if (CommencePar(second, u"-"))
        second.erase(0, 1);
    // Either part can be empty once its mark is removed, so both are tested before back and front
    // are read.
    if (!second.empty() && !premier.empty() && EstVoyelle(premier.back()) && EstVoyelle(second.front()))
        premier.pop_back();
    std::u16string joint = premier + second;
    // A first part with its own leading hyphen keeps it: "-iss-" and "-ons" give "-issons".
    if (!CommencePar(joint, u"-"))
        joint.insert(0, V(kDebutAffixeJoint));
    return UniChaine(joint);
}

} // namespace diacro

namespace historique {

UniChaine const kMarqueDoute(u"?");
UniChaine const kMarqueEtoile(u"*");
TEXTE_STATIQUE(kArticleUn, u"un ");
TEXTE_STATIQUE(kArticleUne, u"une ");
TEXTE_STATIQUE(kArticleA, u"a ");
TEXTE_STATIQUE(kArticleAn, u"an ");
TEXTE_STATIQUE(kIntroD, u"d\u2019");
TEXTE_STATIQUE(kIntroEmpruntA, u"emprunt \u00E0 ");
TEXTE_STATIQUE(kIntroOf, u"of ");
TEXTE_STATIQUE(kParentheseOuvrante, u"(");
TEXTE_STATIQUE(kParentheseFermante, u")");

namespace {

UniChaine const kDeuxPoints(u":");
UniChaine const kPointVirgule(u";");
UniChaine const kTroisPoints(u"...");
UniChaine const kPoint(u".");
UniChaine const kInterrogation(u"?");
UniChaine const kExclamation(u"!");
UniChaine const kPointsDeSuspension(u"\u2026");

} // namespace

// Stars go first, so that a doubt mark inside them is found: "*mare?*" becomes "mare" with doubt.
// One "?" at most is removed, and doute may be null.
UniChaine NettoieFormeHistorique(UniChaine const &forme, bool *doute)
{
    std::u16string t(V(forme));
    Vue const etoile = V(kMarqueEtoile);
    while (CommencePar(t, etoile))
        t.erase(0, etoile.size());
    while (FinitPar(t, etoile))
        t.resize(t.size() - etoile.size());
    bool const marque = FinitPar(t, V(kMarqueDoute));
    if (marque)
        t.resize(t.size() - kMarqueDoute.Texte().size());
    if (doute != nullptr)
        *doute = marque;
    return UniChaine(t);
}

// The space in each article is part of the test, so "unique" does not match; neither does "Un ",
// as case counts.
bool LangueFrancaiseAvecArticle(UniChaine const &nom)
{
    return CommencePar(V(nom), V(kArticleUn)) || CommencePar(V(nom), V(kArticleUne));
}

bool LangueAnglaiseAvecArticle(UniChaine const &nom)
{
    return CommencePar(V(nom), V(kArticleA)) || CommencePar(V(nom), V(kArticleAn));
}

UniChaine MetsEntreParentheses(UniChaine const &texte, std::vector<std::pair<std::size_t, std::size_t>> const &segments)
{
    Vue const t = V(texte);
    std::u16string sortie;
    std::size_t pos = 0;
    for (auto const &[debut, fin] : segments) {
        // These tests keep the substr calls below within the text and their lengths from wrapping.
        // Segments must come in ascending order: in "abcdef", [1,3) then [2,4) gives "a(bc)def",
        // the second being dropped because 2 < 3.
        if (debut < pos || fin < debut || fin > t.size())
            continue;
        sortie.append(t.substr(pos, debut - pos));
        sortie += V(kParentheseOuvrante);
        sortie.append(t.substr(debut, fin - debut));
        sortie += V(kParentheseFermante);
        pos = fin;
    }
    sortie.append(t.substr(pos));
    return UniChaine(sortie);
}

UniChaine TermineTexteEvolution(UniChaine const &texte, bool sourceAvecEspace)
{
    if (!sourceAvecEspace)
        return texte;
    std::u16string t(V(texte));
    // "..." must be handled before the single "." below, or such a text would count as finished
    // and stay. So "latin:" and "latin..." both become "latin…", while "latin." is returned as it
    // is.
    for (UniChaine const *fin : {&kDeuxPoints, &kPointVirgule, &kTroisPoints}) {
        if (FinitPar(t, V(*fin))) {
            t.resize(t.size() - fin->Texte().size());
            t += V(kPointsDeSuspension);
            return UniChaine(t);
        }
    }
    for (UniChaine const *fin : {&kPoint, &kInterrogation, &kExclamation, &kPointsDeSuspension})
        if (FinitPar(t, V(*fin)))
            return texte;
    // An empty text also arrives here and becomes "…" alone.
    t += V(kPointsDeSuspension);
    return UniChaine(t);
}

} // namespace historique
