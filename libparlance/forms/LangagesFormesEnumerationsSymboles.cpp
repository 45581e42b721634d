/*
 * Builds eight automata, each of which recognises one small language in UTF-16 text, from list
 * markers to emoticons. A nested namespace per language holds its character classes and a builder:
 * the builder fills a table for the units below 256, adds ranges for those above, composes
 * fragments over sets of classes, and tags each accepted shape. Most languages are written as
 * expressions; list markers are a hand-numbered table of states, into which a generated automaton
 * of Roman numerals is spliced. The accessors at the end hand each builder to ConstruitUneFois and
 * are the way in from outside. No data is shared between the languages, save one helper that fills
 * in the characters of names.
 */
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "libparlance/forms/TablesClasses_p.h"

namespace formes {

namespace {

using F = Constructeur::Fragment;

// ---- List markers -----------------------------------------------------------------------

namespace enumeration {

// The Roman letters each have a class (the numeral grammar picks them by name), in
// the order I V X L C D M, capitals then small letters.
constexpr Classe kEspace = 1, kChiffre = 2, kNonRomaine = 3, kFermant = 4, kPoint = 5, kMoins = 6, kDemi = 7,
                 kCadratin = 8, kDiese = 9, kEtoile = 10, kPuce = 11, kPuceTiret = 12, kMonnaie = 13, kAutre = 14,
                 kRomaineMaj = 15, kRomaineMin = 22;
// The position of a letter here is its offset from kRomaineMaj or kRomaineMin, and also its number
// in AutomateRomain, so the three must keep the same order.
constexpr char16_t kLettresRomaines[] = u"IVXLCDM";

// Gives the set of the seven consecutive classes from premiere on: 15 gives 15 to 21 (capitals),
// 22 gives 22 to 28 (small letters).
constexpr Classes RomainesDe(Classe premiere)
{
    Classes r = 0;
    for (Classe c = premiere; c < premiere + 7; ++c)
        r |= Bit(c);
    return r;
}

// LET contains ROM, so an arc on LET also takes the Roman letters, while Bit(kNonRomaine) alone
// leaves them out. PUNCT holds neither bullets nor currency signs, and kAutre is in no set: a unit
// of that class has no arc from any state and ends the marker.
constexpr Classes SP = Bit(kEspace), DIG = Bit(kChiffre), CLOSE = Bit(kFermant), DOT = Bit(kPoint), HY = Bit(kMoins),
                  EN = Bit(kDemi), EM = Bit(kCadratin), DASH = HY | EN | EM, PUNCT = CLOSE | DOT | DASH,
                  CUR = Bit(kMonnaie), ROM = RomainesDe(kRomaineMaj) | RomainesDe(kRomaineMin),
                  LET = Bit(kNonRomaine) | ROM;
// Signs that open a bullet run. The hyphen and the two long dashes are not among them, since they
// also join numbers and have arcs of their own.
constexpr Classe kPuces[] = {kDiese, kEtoile, kPuce, kPuceTiret};

// Accented letters are not given a class of their own and fall into kAutre, so "é)" is no marker.
Classeur FaisClasseur()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    t[u' '] = kEspace;
    MetsClasse(t, u'0', u'9', kChiffre);
    MetsClasse(t, u'A', u'Z', kNonRomaine);
    MetsClasse(t, u'a', u'z', kNonRomaine);
    // Must come after the two letter ranges, whose kNonRomaine it overwrites for seven letters in
    // each case. For i = 1, V gets 16 and v gets 23.
    for (Classe i = 0; i < 7; ++i) {
        char16_t const l = kLettresRomaines[i];
        t[l] = static_cast<Classe>(kRomaineMaj + i);
        t[l - u'A' + u'a'] = static_cast<Classe>(kRomaineMin + i);
    }
    MetsClasse(t, u")/", kFermant);
    t[u'.'] = kPoint;
    t[u'-'] = kMoins;
    t[u'#'] = kDiese;
    t[u'*'] = kEtoile;
    MetsClasse(t, u"$\u00A2\u00A3\u00A5", kMonnaie);
    return Classeur(t,
                    {{0x2013, 0x2013, kDemi},
                     {0x2014, 0x2014, kCadratin},
                     {0x2022, 0x2022, kPuce},
                     {0x2043, 0x2043, kPuceTiret},
                     {0x20A4, 0x20A4, kMonnaie},
                     {0x20AC, 0x20AC, kMonnaie}},
                    kAutre);
}

// The Roman numerals as a minimal automaton over the letters I V X L C D M (0 to
// 6), made from the grammar: up to four M; CM, CD or D then up to three C; the same
// for the tens and the units. Every prefix of a numeral is one, so every state
// accepts. States reached after exactly one letter are kept apart: a mark after a
// one-letter numeral leads elsewhere.
struct AutomateRomain {
    // Indexed by state, then by letter; the value is again an index into this vector. The start
    // has no entry: its moves are in depart.
    std::vector<std::array<int, 7>> suivants; // -1: no way on
    // Parallel to suivants: true for a state that stands for a numeral of exactly one letter.
    std::vector<bool> uneLettre;
    std::array<int, 7> depart;
};

// Works in two steps: all 5 x 10 x 10 x 10 numerals go into a trie, then nodes with the same
// future are merged from the leaves up. The empty combination is among them and adds no node.
AutomateRomain FaisAutomateRomain()
{
    // In a decade: 0 the one, 1 the five, 2 the ten.
    static constexpr std::string_view kDecade[] = {"", "0", "00", "000", "01", "1", "10", "100", "1000", "02"};
    // profondeur is the number of letters read to reach the node; only the value 1 matters later,
    // for the one-letter flag.
    struct Noeud {
        std::array<int, 7> enfants;
        int profondeur;
    };
    std::vector<Noeud> trie(1, Noeud{{-1, -1, -1, -1, -1, -1, -1}, 0});
    // Nodes are named by index, not by reference, because push_back may move the vector. The
    // child's index is taken from size() before the push, so it is exactly the place the new node
    // gets.
    auto insere = [&](std::vector<int> const &lettres) {
        int n = 0;
        for (int l : lettres) {
            if (trie[n].enfants[l] < 0) {
                trie[n].enfants[l] = static_cast<int>(trie.size());
                trie.push_back(Noeud{{-1, -1, -1, -1, -1, -1, -1}, trie[n].profondeur + 1});
            }
            n = trie[n].enfants[l];
        }
    };
    for (int m = 0; m <= 4; ++m)
        for (std::string_view c : kDecade)
            for (std::string_view x : kDecade)
                for (std::string_view i : kDecade) {
                    // M is letter 6. The digits of kDecade are then shifted by 4, 2 or 0 to the
                    // letters C D M, X L C or I V X: "02" yields 4, 6 (CM) for the hundreds, 2, 4
                    // (XC) for the tens and 0, 2 (IX) for the units.
                    std::vector<int> lettres(m, 6);
                    for (char d : c)
                        lettres.push_back(4 + (d - '0'));
                    for (char d : x)
                        lettres.push_back(2 + (d - '0'));
                    for (char d : i)
                        lettres.push_back(d - '0');
                    insere(lettres);
                }
    // Children are made after their parent: from the last node back, each child
    // is numbered before its parent. Equal continuations and the same one-letter
    // flag share a state.
    AutomateRomain r;
    std::map<std::array<int, 8>, int> numeros;
    std::vector<int> numero(trie.size(), -1);
    // The decrement in the test makes the loop run from the last node down to 1. The root is left
    // out, as its moves go to depart.
    for (std::size_t k = trie.size(); k-- > 1;) {
        std::array<int, 8> cle;
        cle[7] = trie[k].profondeur == 1;
        for (int l = 0; l < 7; ++l)
            cle[l] = trie[k].enfants[l] < 0 ? -1 : numero[trie[k].enfants[l]];
        // The proposed number is the index the state will have once pushed below, so numbers and
        // positions in suivants stay equal. If the key is known, the proposal is dropped and the
        // node takes the existing number.
        auto [it, nouveau] = numeros.try_emplace(cle, static_cast<int>(r.suivants.size()));
        if (nouveau) {
            std::array<int, 7> s;
            for (int l = 0; l < 7; ++l)
                s[l] = cle[l];
            r.suivants.push_back(s);
            r.uneLettre.push_back(cle[7] != 0);
        }
        numero[k] = it->second;
    }
    // No test for -1 is needed: each of the seven letters is a numeral by itself, so the root has
    // all its children.
    for (int l = 0; l < 7; ++l)
        r.depart[l] = numero[trie[0].enfants[l]];
    return r;
}

// Writes the automaton as a table. The indices of s are the state numbers, and the gaps in the
// arcs (7, 14, 20, 30, 38, 44) are states that need one copy per dash and are made by parTiret.
Automate Construis()
{
    Constructeur k(FaisClasseur());
    // The states of the table are empty fragments joined by one-unit arcs.
    auto etat = [&] { return k.Vide(); };
    // Called for its effect on k; the fragment that Suite returns is not used. The same state may
    // stand in many arcs, because each call only adds a link to it.
    auto arc = [&](F de, Classes c, F vers) { k.Suite({de, k.Un(c), vers}); };

    F const s0 = etat();
    // A pattern runs from the start s0 to the given state, whatever path leads there, so a state
    // needs accepting only once.
    auto accepte = [&](F f, GenreEnumeration g) { k.Accepte(F{s0.entree, f.sortie}, Etiquette{g, -1, g, false}); };
    std::array<F, 48> s;
    for (F &f : s)
        f = etat();
    // Slot 0 must be the start that accepte uses; otherwise the arcs leaving s[0] would hang from
    // a state no pattern begins at.
    s[0] = s0;
    F const rejet = etat();
    // Reached on a currency sign after a number and spaces. In "12.5 $" the plain match ends at
    // the space; this one is a unit longer and carries the refusal.
    k.Accepte(F{s0.entree, rejet.sortie}, Etiquette{0, -1, 0, true});

    // Runs of one sign: RUN(c, k) for k = 1 to 4, and the dash runs of state 44.
    std::map<Classe, std::array<F, 5>> run;
    // One to four equal signs, then at least one space, lead to state 34. "*** " is a marker;
    // "***" without a space is not, since the run states do not accept, and a fifth sign has no
    // arc. Slot 0 of each array is left unused.
    for (Classe c : {kDiese, kEtoile, kPuce, kPuceTiret, kDemi, kCadratin}) {
        std::array<F, 5> &r = run[c];
        for (int n = 1; n <= 4; ++n)
            r[n] = etat();
        for (int n = 1; n <= 4; ++n) {
            arc(r[n], SP, s[34]);
            if (n < 4)
                arc(r[n], Bit(c), r[n + 1]);
        }
    }
    auto puces = [&](F de) {
        for (Classe c : kPuces)
            arc(de, Bit(c), run[c][1]);
    };
    // A state entered on a dash, once per dash.
    auto parTiret = [&](auto faire) {
        // The state has to remember which dash was read, since only the same one may continue the
        // run: after an en dash, an em dash has no arc to run[c][2].
        std::map<Classe, F> m;
        for (Classe c : {kDemi, kCadratin})
            m[c] = faire(c);
        return m;
    };
    // State 7, a dash at the start of the text. It accepts even without a space, as the hyphen's
    // state 3 does, and can also go on to a number.
    auto s7 = parTiret([&](Classe c) {
        F e = etat();
        arc(e, SP, s[8]);
        arc(e, DIG, s[9]);
        arc(e, Bit(c), run[c][2]);
        accepte(e, kEnumerationRomaine);
        return e;
    });
    // State 14, a dash directly after the first number: "1–2", "1–a)", "1– " or the second sign of
    // a run.
    auto s14 = parTiret([&](Classe c) {
        F e = etat();
        arc(e, SP, s[23]);
        arc(e, DIG, s[24]);
        arc(e, LET, s[22]);
        arc(e, Bit(c), run[c][2]);
        return e;
    });
    // State 20, the same after number and spaces. No letter may follow here.
    auto s20 = parTiret([&](Classe c) {
        F e = etat();
        arc(e, SP, s[35]);
        arc(e, DIG, s[24]);
        arc(e, Bit(c), run[c][2]);
        return e;
    });
    // State 38, a dash after number, full stop and spaces, as in "1. – ".
    auto s38 = parTiret([&](Classe c) {
        F e = etat();
        arc(e, SP, s[34]);
        arc(e, Bit(c), run[c][2]);
        return e;
    });
    // State 30, a dash right after number and full stop. The copies of state 44 count further
    // equal dashes from two to four; any other mark, or a fifth dash, goes to the general run of
    // marks, state 40. The difference shows after the space: state 34 has no arc on a currency
    // sign, while 40 leads to 42, which rejects one. So "1.–– $" keeps its marker and "1.––––– $"
    // is refused.
    auto s30 = parTiret([&](Classe c) {
        std::array<F, 5> s44;
        for (int n = 2; n <= 4; ++n)
            s44[n] = etat();
        for (int n = 2; n <= 4; ++n) {
            arc(s44[n], SP, s[34]);
            if (n < 4) {
                arc(s44[n], Bit(c), s44[n + 1]);
                arc(s44[n], PUNCT & ~Bit(c), s[40]);
            } else {
                arc(s44[n], PUNCT, s[40]);
            }
        }
        F e = etat();
        arc(e, SP, s[21]);
        arc(e, Bit(c), s44[2]);
        arc(e, PUNCT & ~Bit(c), s[40]);
        arc(e, LET, s[22]);
        return e;
    });
    auto parTirets = [&](F de, std::map<Classe, F> const &vers) {
        for (auto const &[c, e] : vers)
            arc(de, Bit(c), e);
    };

    // S0: ROM goes to the numeral states, made below.
    arc(s[0], SP, s[1]);
    // States 1 to 4, 9, 16, 17 and 33 serve both markers without a numeral and the continuation of
    // a Roman numeral, which joins them from the states made at the end.
    arc(s[0], CLOSE, s[2]);
    arc(s[0], HY, s[3]);
    arc(s[0], DOT, s[4]);
    arc(s[0], DIG, s[5]);
    arc(s[0], Bit(kNonRomaine), s[6]);
    parTirets(s[0], s7);
    puces(s[0]);
    arc(s[1], SP, s[1]);
    arc(s[1], CLOSE, s[2]);
    arc(s[1], DOT | DASH, s[4]);
    arc(s[2], SP, s[2]);
    arc(s[3], SP, s[8]);
    arc(s[3], DIG, s[9]);
    arc(s[4], SP, s[4]);
    arc(s[4], DIG, s[9]);
    // State 5 is the first number. Neither it nor state 10 accepts: "12" or "12 " is no marker
    // until a mark or a bullet follows.
    arc(s[5], SP, s[10]);
    puces(s[5]);
    arc(s[5], CLOSE, s[11]);
    arc(s[5], HY, s[12]);
    arc(s[5], DOT, s[13]);
    arc(s[5], DIG, s[5]);
    parTirets(s[5], s14);
    arc(s[6], PUNCT, s[15]);
    arc(s[8], SP, s[8]);
    arc(s[8], DIG, s[9]);
    // A chain of at most two numbers: in "IV.3-2)" the full stop leads to 4, 3 to 9, the hyphen to
    // 17, 2 to 33 and the bracket to 2, where only spaces may follow.
    arc(s[9], SP, s[16]);
    arc(s[9], CLOSE, s[2]);
    arc(s[9], DOT | DASH, s[17]);
    arc(s[9], DIG, s[9]);
    arc(s[10], SP, s[10]);
    puces(s[10]);
    arc(s[10], CLOSE | DOT, s[18]);
    arc(s[10], HY, s[19]);
    parTirets(s[10], s20);
    arc(s[11], SP, s[21]);
    arc(s[11], LET, s[22]);
    arc(s[12], SP, s[23]);
    arc(s[12], DIG, s[24]);
    arc(s[12], LET, s[22]);
    // "1. " is accepted at state 25, which still has ways on: "1. a) " goes through 22 and 18 to
    // 34 for a longer marker, while "1. The" stops at the h and keeps the match "1. ".
    arc(s[13], SP, s[25]);
    puces(s[13]);
    arc(s[13], CLOSE, s[26]);
    arc(s[13], HY, s[27]);
    arc(s[13], DOT, s[28]);
    arc(s[13], DIG, s[29]);
    arc(s[13], LET, s[22]);
    parTirets(s[13], s30);
    arc(s[15], SP, s[31]);
    arc(s[16], SP, s[16]);
    arc(s[16], CLOSE, s[2]);
    arc(s[16], DOT | DASH, s[17]);
    arc(s[17], SP, s[17]);
    arc(s[17], DIG, s[33]);
    arc(s[18], SP, s[34]);
    arc(s[19], SP, s[35]);
    arc(s[19], DIG, s[24]);
    arc(s[21], SP, s[21]);
    arc(s[21], LET, s[22]);
    // A letter inside a marker needs a mark and then a space to count, so neither 22 nor 18
    // accepts.
    arc(s[22], PUNCT, s[18]);
    arc(s[23], SP, s[23]);
    arc(s[23], DIG, s[24]);
    arc(s[23], LET, s[22]);
    arc(s[24], SP, s[36]);
    arc(s[24], PUNCT, s[37]);
    arc(s[24], DIG, s[24]);
    arc(s[25], SP, s[25]);
    puces(s[25]);
    arc(s[25], HY, s[18]);
    arc(s[25], LET, s[22]);
    parTirets(s[25], s38);
    arc(s[26], SP, s[39]);
    arc(s[26], PUNCT, s[40]);
    arc(s[26], LET, s[22]);
    arc(s[27], SP, s[21]);
    arc(s[27], PUNCT, s[40]);
    arc(s[27], LET, s[22]);
    arc(s[28], SP, s[39]);
    arc(s[28], CLOSE | DASH, s[40]);
    arc(s[28], DOT | DIG, s[41]);
    arc(s[28], LET, s[22]);
    // Nested numbers: "1.2.3 " alternates between 29 and 43 and ends in 42. The space is required,
    // so "12.5" alone is not accepted.
    arc(s[29], SP, s[42]);
    arc(s[29], CLOSE | DASH, s[26]);
    arc(s[29], DOT, s[43]);
    arc(s[29], DIG, s[29]);
    arc(s[31], SP, s[31]);
    arc(s[32], SP, s[32]);
    arc(s[32], DIG, s[9]);
    arc(s[33], SP, s[45]);
    arc(s[33], PUNCT, s[2]);
    arc(s[33], DIG, s[33]);
    arc(s[34], SP, s[34]);
    arc(s[35], SP, s[35]);
    arc(s[35], DIG, s[24]);
    arc(s[36], SP, s[36]);
    // The currency sign is looked for only after spaces. States 36, 39 and 42 test it, being the
    // ends of compound numbers such as "1-2 " or "12.5 ".
    arc(s[36], CUR, rejet);
    arc(s[36], PUNCT, s[37]);
    arc(s[37], SP, s[42]);
    arc(s[39], SP, s[39]);
    arc(s[39], CUR, rejet);
    arc(s[39], LET, s[22]);
    arc(s[40], SP, s[42]);
    arc(s[40], PUNCT, s[40]);
    arc(s[41], SP, s[42]);
    arc(s[41], CLOSE | DASH, s[40]);
    arc(s[41], DOT | DIG, s[41]);
    arc(s[42], SP, s[42]);
    arc(s[42], CUR, rejet);
    arc(s[43], SP, s[39]);
    arc(s[43], CLOSE | DASH, s[26]);
    arc(s[43], DOT, s[28]);
    arc(s[43], DIG, s[29]);
    arc(s[43], LET, s[22]);
    arc(s[45], SP, s[45]);
    arc(s[45], PUNCT, s[2]);
    // States 46 and 47 are a one-letter numeral with its mark: a space makes it a letter marker
    // ("I) " in 31, "I. " in 32). From 47 a number may still follow, which brings it back to the
    // Roman kind at state 9.
    arc(s[46], SP, s[31]);
    arc(s[47], SP, s[32]);
    arc(s[47], DIG, s[9]);

    // These accept without a trailing space, so "IV" or "IV." at the end of a text still matches.
    for (int i : {1, 2, 3, 4, 9, 16, 17, 33, 45, 46, 47})
        accepte(s[i], kEnumerationRomaine);
    // Each of these is entered on a space only, so a simple marker includes at least one space at
    // its end.
    for (int i : {8, 21, 23, 25, 34, 35, 36, 39, 42})
        accepte(s[i], kEnumerationSimple);
    // "B. " arrives at 31 and "C. " at 32. In both the letter and its mark are followed by one or
    // more spaces.
    for (int i : {31, 32})
        accepte(s[i], kEnumerationLettre);

    // The numerals, in capitals and in small letters (never mixed).
    static AutomateRomain const romain = FaisAutomateRomain();
    // Each case gets its own copy of the numeral states, with arcs on its own seven classes: after
    // I, a small v has no arc, so "Iv" is not read as one numeral.
    for (Classe premiere : {kRomaineMaj, kRomaineMin}) {
        std::vector<F> rn(romain.suivants.size());
        for (F &f : rn)
            f = etat();
        auto lettres = [&](F de, std::array<int, 7> const &vers) {
            // Letters that lead to the same state are put in one set, giving one arc per target
            // instead of one per letter.
            std::map<int, Classes> parCible;
            for (int l = 0; l < 7; ++l)
                if (vers[l] >= 0)
                    parCible[vers[l]] |= Bit(static_cast<Classe>(premiere + l));
            for (auto const &[cible, classes] : parCible)
                arc(de, classes, rn[cible]);
        };
        lettres(s[0], romain.depart);
        for (std::size_t e = 0; e < rn.size(); ++e) {
            lettres(rn[e], romain.suivants[e]);
            arc(rn[e], SP, s[1]);
            // Here the one-letter flag takes effect: "I)" goes to 46, from which a space gives the
            // letter kind, and "II)" goes to 2, which stays Roman.
            arc(rn[e], CLOSE, romain.uneLettre[e] ? s[46] : s[2]);
            arc(rn[e], DOT | DASH, romain.uneLettre[e] ? s[47] : s[4]);
            accepte(rn[e], kEnumerationRomaine);
        }
    }
    return k.Termine();
}

} // namespace enumeration

// ---- Feet and inches, sums of money ----------------------------------------------------------

namespace dimension {

// Zero is apart because a numerator or denominator may not start with it. U+2019 is apart because
// one of them marks feet and two in a row mark inches; the other foot marks do not double.
constexpr Classe kZero = 1, kChiffre = 2, kEspace = 3, kPied = 4, kApostrophe = 5, kTiret = 6, kFractionCar = 7,
                 kBarre = 8, kPouce = 9, kAutre = 10;

// A single pattern: feet, foot mark, optional dash, inches, optional fraction, inch mark. Inches
// and their mark are required, so "5'" alone does not match.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    t[u'0'] = kZero;
    MetsClasse(t, u'1', u'9', kChiffre);
    t[u' '] = kEspace;
    MetsClasse(t, u"'`\u00B4", kPied);
    t[u'-'] = kTiret;
    MetsClasse(t, u"\u00BC\u00BD\u00BE", kFractionCar);
    t[u'/'] = kBarre;
    t[u'"'] = kPouce;
    Constructeur k(Classeur(t,
                            {{0x2013, 0x2014, kTiret},
                             {0x2018, 0x2018, kPied},
                             {0x2019, 0x2019, kApostrophe},
                             {0x201C, 0x201D, kPouce},
                             {0x2032, 0x2032, kPied},
                             {0x2033, 0x2033, kPouce},
                             {0x2150, 0x215F, kFractionCar},
                             {0x2189, 0x2189, kFractionCar}},
                            kAutre));
    Classes const chiffre = Bit(kZero) | Bit(kChiffre);
    // These helpers make a new fragment at each call. A fragment is a set of states, so one put in
    // two places would join those places together.
    auto un = [&](Classes c) { return k.Un(c); };
    auto espaces = [&] { return k.Etoile(un(Bit(kEspace))); };
    // A whole number of one or more digits, the first not 0.
    auto entier = [&] { return k.Suite({un(Bit(kChiffre)), k.Etoile(un(chiffre))}); };
    // One to four digits, and here a leading zero is allowed, unlike in entier.
    F pieds = k.Suite({un(chiffre), k.Option(un(chiffre)), k.Option(un(chiffre)), k.Option(un(chiffre))});
    F tiret = k.Option(k.Suite({un(Bit(kTiret)), espaces()}));
    // One or two digits. "5' 11/2″" is read as 1 inch and 1/2, the second 1 being the numerator;
    // "5' 10/4″" fails, because the only possible numerator would be 0.
    F pouces = k.Suite({un(chiffre), k.Option(un(chiffre))});
    // Written right after the inches, the numerator shares their digits: every split is tried.
    F fraction = k.Option(k.Choix({k.Suite({un(Bit(kFractionCar)), espaces()}),
                                   k.Suite({entier(), un(Bit(kBarre)), entier(), espaces()})}));
    F marquePouce = k.Choix({un(Bit(kPouce)), k.Suite({un(Bit(kApostrophe)), un(Bit(kApostrophe))})});
    k.Accepte(k.Suite({pieds, espaces(), un(Bit(kPied) | Bit(kApostrophe)), espaces(), tiret, pouces, espaces(),
                       fraction, marquePouce}),
              {1});
    return k.Termine();
}

} // namespace dimension

namespace montant {

constexpr Classe kChiffre = 1, kPoint = 2, kTiret = 3, kAutre = 4;

// One or more digits, one full stop and exactly one dash, which may be a hyphen, an en dash or an
// em dash. No spaces are allowed between them.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsClasse(t, u'0', u'9', kChiffre);
    t[u'.'] = kPoint;
    t[u'-'] = kTiret;
    Constructeur k(Classeur(t, {{0x2013, 0x2014, kTiret}}, kAutre));
    k.Accepte(k.Suite({k.Plus(k.Un(Bit(kChiffre))), k.Un(Bit(kPoint)), k.Un(Bit(kTiret))}), {1});
    return k.Termine();
}

} // namespace montant

// ---- Geographic positions ---------------------------------------------------------------------

namespace position {

// U+2019 again has its own class: alone it marks minutes, doubled it marks seconds.
constexpr Classe kChiffre = 1, kEspace = 2, kDegre = 3, kMinute = 4, kApostrophe = 5, kSeconde = 6,
                 kHemisphere = 7, kAutre = 8;

// Accepts each shape bare, after a hemisphere letter or before one. No pattern has a letter on
// both sides.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsClasse(t, u'0', u'9', kChiffre);
    t[u' '] = kEspace;
    t[0xB0] = kDegre;
    MetsClasse(t, u"'`\u00B4", kMinute);
    t[u'"'] = kSeconde;
    MetsClasse(t, u"NSEOW", kHemisphere);
    Constructeur k(Classeur(t,
                            {{0x2018, 0x2018, kMinute},
                             {0x2019, 0x2019, kApostrophe},
                             {0x201C, 0x201D, kSeconde},
                             {0x2032, 0x2032, kMinute},
                             {0x2033, 0x2033, kSeconde}},
                            kAutre));
    auto un = [&](Classes c) { return k.Un(c); };
    auto espaces = [&] { return k.Etoile(un(Bit(kEspace))); };
    // One to three digits. Only the length is checked, not the value: 361 is a number here too.
    auto nombre = [&] { return k.Suite({un(Bit(kChiffre)), k.Option(un(Bit(kChiffre))), k.Option(un(Bit(kChiffre)))}); };
    auto marqueMinute = [&] { return un(Bit(kMinute) | Bit(kApostrophe)); };
    auto degres = [&] { return k.Suite({nombre(), espaces(), un(Bit(kDegre))}); };
    auto minutes = [&] { return k.Suite({nombre(), espaces(), marqueMinute()}); };
    auto secondes = [&] {
        return k.Suite({nombre(), espaces(),
                        k.Choix({un(Bit(kSeconde)), k.Suite({un(Bit(kApostrophe)), un(Bit(kApostrophe))})})});
    };
    // The shapes 14 to 19, by sub-type.
    auto forme = [&](int sousType) -> F {
        switch (sousType) {
        case 14:
            return k.Suite({degres(), espaces(), minutes(), espaces(), secondes()});
        case 15:
            return degres();
        case 16:
            return minutes();
        case 17:
            return secondes();
        case 18:
            return k.Suite({minutes(), espaces(), secondes()});
        default:
            return k.Suite({degres(), espaces(), minutes()});
        }
    };
    auto hemisphere = [&] { return un(Bit(kHemisphere)); };
    // A bare shape is tagged with its own number, but with a hemisphere letter the tag is 20
    // whatever the shape: "45° 30'" gives 19 and "45° 30' N" gives 20.
    for (int16_t st = 14; st <= 19; ++st) {
        k.Accepte(forme(st), Etiquette{static_cast<uint16_t>(st), st, 0, false});
        k.Accepte(k.Suite({hemisphere(), espaces(), forme(st)}), Etiquette{20, 20, 0, false});
        k.Accepte(k.Suite({forme(st), espaces(), hemisphere()}), Etiquette{20, 20, 0, false});
    }
    // Seconds written with a minute mark: no hemisphere letter.
    k.Accepte(k.Suite({degres(), espaces(), minutes(), espaces(), nombre(), espaces(), marqueMinute()}),
              Etiquette{21, -1, 0, false});
    return k.Termine();
}

} // namespace position

// ---- Initials before a name, interpellations ----------------------------------------------------

namespace initiales {

constexpr Classe kCapitale = 1, kTiret = 2, kPoint = 3, kEspace = 4, kAutre = 5;

// Only the shape with two full stops and no dash allows spaces, and it allows none as well: "J.P."
// matches as "J. P." does. The capitals are A to Z without accents. The tag numbers the three
// shapes in order.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsClasse(t, u'A', u'Z', kCapitale);
    t[u'-'] = kTiret;
    t[u'.'] = kPoint;
    t[u' '] = kEspace;
    Constructeur k(Classeur(t, {{0x2013, 0x2014, kTiret}}, kAutre));
    // Takes a single class and makes the set itself, whereas the helper of the same name in
    // dimension and position takes a set.
    auto un = [&](Classe c) { return k.Un(Bit(c)); };
    k.Accepte(k.Suite({un(kCapitale), un(kTiret), un(kCapitale)}), {1});
    k.Accepte(k.Suite({un(kCapitale), un(kPoint), un(kTiret), un(kCapitale), un(kPoint)}), {2});
    k.Accepte(k.Suite({un(kCapitale), un(kPoint), k.Etoile(un(kEspace)), un(kCapitale), un(kPoint)}), {3});
    return k.Termine();
}

} // namespace initiales

// The units of names, interpellations and hashtags: ASCII letters and digits, the
// Latin-1 letters but Ø, ø, Þ, ß and þ (and the two signs), and Ÿ.
void MetsCaracteresDeNom(std::array<Classe, 256> &t, Classe c)
{
    MetsClasse(t, u'0', u'9', c);
    MetsClasse(t, u'A', u'Z', c);
    MetsClasse(t, u'a', u'z', c);
    MetsClasse(t, 0xC0, 0xD6, c);
    MetsClasse(t, 0xD9, 0xDD, c);
    MetsClasse(t, 0xE0, 0xF6, c);
    MetsClasse(t, 0xF9, 0xFD, c);
    // ÿ stands alone because þ (0xFE) lies between it and the range above. Its capital, U+0178, is
    // outside the 256 entries, so the callers add it to their ranges.
    t[0xFF] = c;
}

namespace interpellation {

constexpr Classe kNom = 1, kSouligne = 2, kPoint = 3, kArobase = 4, kPlus = 5, kCrochetOuvrant = 6, kTilde = 7,
                 kCrochetFermant = 8, kAutre = 9;

// A name is cut at full stops into parts, and each part at underscores into runs. The helpers
// below give the minimum sizes, which differ for the first, middle and last part. Every part ends
// on a name character, so a final underscore or full stop stays out of the match: "@ab." matches
// as "@ab".
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsCaracteresDeNom(t, kNom);
    t[u'_'] = kSouligne;
    t[u'.'] = kPoint;
    t[u'@'] = kArobase;
    t[u'+'] = kPlus;
    t[u'['] = kCrochetOuvrant;
    t[u'~'] = kTilde;
    t[u']'] = kCrochetFermant;
    Constructeur k(Classeur(t, {{0x0178, 0x0178, kNom}}, kAutre));
    auto n = [&] { return k.Un(Bit(kNom)); };
    auto soulignes = [&] { return k.Plus(k.Un(Bit(kSouligne))); };
    auto point = [&] { return k.Un(Bit(kPoint)); };
    // A run of name characters followed by underscores: two units at least,
    // except for the first run of the name.
    auto runAvantSoulignes = [&] { return k.Suite({n(), k.Plus(n()), soulignes()}); };
    auto dernierRun = [&] { return k.Plus(n()); };
    // Before the first full stop: two name characters at least.
    auto premierePartie = [&] {
        // "a_b" passes by the second choice, as its first run may be one unit. In "ab_c_d" the
        // inner run "c_" is too short, so the longest name is "ab_c".
        return k.Choix({k.Suite({n(), k.Plus(n())}),
                        k.Suite({k.Plus(n()), soulignes(), k.Etoile(runAvantSoulignes()), dernierRun()})});
    };
    // Between two full stops: three at least.
    auto partieMilieu = [&] {
        // The underscore form needs two units before the first underscore, so "bc_d" is its
        // shortest.
        return k.Choix({k.Suite({k.Plus(runAvantSoulignes()), dernierRun()}), k.Suite({n(), n(), k.Plus(n())})});
    };
    // One unit is enough. In "@ab.cd.ef", "cd" is too short for a middle part but valid as a last
    // one, so the name stops at "ab.cd".
    auto dernierePartie = [&] { return k.Suite({k.Etoile(runAvantSoulignes()), dernierRun()}); };
    auto nom = [&] {
        return k.Choix({premierePartie(), k.Suite({premierePartie(), k.Etoile(k.Suite({point(), partieMilieu()})),
                                                   point(), dernierePartie()})});
    };
    k.Accepte(k.Suite({k.Un(Bit(kArobase)), nom()}), {1});
    k.Accepte(k.Suite({k.Un(Bit(kPlus)), nom()}), {2});
    // The closing bracket is part of the pattern: "[~ab" without it matches nothing.
    k.Accepte(k.Suite({k.Un(Bit(kCrochetOuvrant)), k.Un(Bit(kTilde)), nom(), k.Un(Bit(kCrochetFermant))}), {3});
    return k.Termine();
}

} // namespace interpellation

// ---- Hashtags, emoticons ----------------------------------------------------------------------------

namespace hashtag {

constexpr Classe kMot = 1, kSouligne = 2, kDiese = 3, kAutre = 4;

// One underscore run at most: "#ab_c_d" matches as "#ab_c". A single unit as in "#a" is not
// enough, but "#a_b" and the digits of "#12" are.
Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(kAutre);
    MetsCaracteresDeNom(t, kMot);
    t[u'_'] = kSouligne;
    t[u'#'] = kDiese;
    Constructeur k(Classeur(t, {{0x0178, 0x0178, kMot}}, kAutre));
    auto mot = [&] { return k.Un(Bit(kMot)); };
    // Two word units, or a word, one run of underscores and a word.
    k.Accepte(k.Suite({k.Un(Bit(kDiese)),
                       k.Choix({k.Suite({mot(), k.Plus(mot())}),
                                k.Suite({k.Plus(mot()), k.Plus(k.Un(Bit(kSouligne))), k.Plus(mot())})})}),
              {1});
    return k.Termine();
}

} // namespace hashtag

namespace emoticone {

// Every unit that an emoticon holds has a class of its own.
constexpr std::u16string_view kUnites = u"=<>[{}:;-\u2014()/\\]DIOPo*^%8B|";

// The class is the position in kUnites plus one: "=" is 1, "<" is 2. c must be in kUnites, since
// for another unit find gives npos and the sum wraps to 0. A unit used in a new pattern must
// therefore be added there first.
Classe ClasseDe(char16_t c)
{
    return static_cast<Classe>(1 + kUnites.find(c));
}

Automate Construis()
{
    std::array<Classe, 256> t = TableClasses(static_cast<Classe>(1 + kUnites.size()));
    // The em dash does not fit the 256 entries and is passed as a range below. Another unit above
    // 255 would need its own range too.
    for (char16_t c : kUnites)
        if (c < 256)
            t[c] = ClasseDe(c);
    Constructeur k(Classeur(t, {{0x2014, 0x2014, ClasseDe(0x2014)}}, static_cast<Classe>(1 + kUnites.size())));
    // One unit among those listed. Separate classes let each pattern choose its own subset, even
    // where subsets overlap.
    auto de = [&](std::u16string_view unites) {
        Classes r = 0;
        for (char16_t c : unites)
            r |= Bit(ClasseDe(c));
        return k.Un(r);
    };
    auto yeux = [&] { return de(u":;"); };
    auto nez = [&] { return de(u"-\u2014"); };
    // These mouths may repeat, as in ":)))"; those of bouche are taken once.
    auto suite = [&] { return k.Plus(de(u"()/\\]")); };
    auto bouche = [&] { return de(u">DIOPo"); };
    // The mouths of bouche come only after a nose: ":-D" is a face and ":D" is not.
    auto visage = [&] {
        return k.Choix({k.Suite({yeux(), suite()}), k.Suite({yeux(), de(u"*^o"), de(u")")}),
                        k.Suite({yeux(), nez(), suite()}), k.Suite({yeux(), nez(), bouche()})});
    };
    k.Accepte(visage(), {1});
    k.Accepte(k.Suite({de(u"=<>[{}"), visage()}), {2});
    // The remaining shapes are spelled out sign by sign. Those with a nose take the hyphen only,
    // not the em dash that nez admits.
    k.Accepte(k.Suite({de(u"("), de(u"-"), de(u":")}), {3});
    k.Accepte(k.Suite({de(u"%8B"), de(u"-"), de(u")")}), {4});
    k.Accepte(k.Suite({de(u"|"), de(u"-"), de(u")D")}), {5});
    k.Accepte(k.Suite({de(u"="), de(u")")}), {6});
    return k.Termine();
}

} // namespace emoticone

} // namespace

// The builder is the template argument, so each accessor uses its own instantiation of
// ConstruitUneFois, even though all the builders are called Construis.
Automate const &AutomateEnumeration() { return ConstruitUneFois<enumeration::Construis>(); }
Automate const &AutomateDimensionImperiale() { return ConstruitUneFois<dimension::Construis>(); }
Automate const &AutomateMontant() { return ConstruitUneFois<montant::Construis>(); }
Automate const &AutomatePositionGeo() { return ConstruitUneFois<position::Construis>(); }
Automate const &AutomateInitialesNomPropre() { return ConstruitUneFois<initiales::Construis>(); }
Automate const &AutomateInterpellation() { return ConstruitUneFois<interpellation::Construis>(); }
Automate const &AutomateHashtag() { return ConstruitUneFois<hashtag::Construis>(); }
Automate const &AutomateEmoticone() { return ConstruitUneFois<emoticone::Construis>(); }

} // namespace formes
