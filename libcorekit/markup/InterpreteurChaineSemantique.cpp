#include "libcorekit/markup/InterpreteurChaineSemantique.h"

#include <list>
#include <string_view>
#include <type_traits>

#include <QLoggingCategory>

namespace {

// Malformed markup is reported here, at debug level, by its position only: the
// text may be the user's.
Q_LOGGING_CATEGORY(lcBalisage, "quorvel.corekit.markup", QtWarningMsg)

std::u16string_view Vue(UniChaine const &s)
{
    return s.Texte();
}

std::u16string_view Vue(nbk::ChaineN const &s)
{
    return s.Prete();
}

template <typename Chaine>
int64_t Longueur(Chaine const &s)
{
    return static_cast<int64_t>(s.Longueur());
}

// Both string classes replace a span in place; only their position types differ.
template <typename Chaine>
void RemplaceEmpan(Chaine &texte, uint32_t debut, uint32_t longueur, Chaine const &par)
{
    using Position = decltype(texte.Longueur());
    texte.Remplace(static_cast<Position>(debut), static_cast<Position>(longueur), par);
}

// The spans of the tags of a text, in order. A "<" is a tag's start only when a
// ">" follows it with no other "<" between: a stray "<" stays text, and the scan
// goes on from the "<" nearest the ">", so that a real tag after a stray "<"
// is still found. A "<" with no ">" after it ends the scan.
template <typename Empan>
std::list<Empan> TrouveBalises(std::u16string_view texte)
{
    std::list<Empan> balises;
    std::size_t const n = texte.size();
    std::size_t p = 0;
    while (p < n) {
        std::size_t const ouvrant = texte.find(u'<', p);
        if (ouvrant == std::u16string_view::npos || ouvrant + 1 == n)
            break;
        std::size_t const fermant = texte.find(u'>', ouvrant);
        if (fermant == std::u16string_view::npos)
            break;
        std::size_t const dernierOuvrant = texte.rfind(u'<', fermant);
        if (dernierOuvrant > ouvrant) {
            p = dernierOuvrant;
            continue;
        }
        balises.push_back(Empan{static_cast<uint32_t>(ouvrant), static_cast<uint32_t>(fermant - ouvrant + 1)});
        p = fermant + 1;
    }
    return balises;
}

// Whether the closing tag's text (after its "/") closes the opening tag's text:
// the same text, or the tag name of an opening tag with attributes.
bool Ferme(std::u16string_view ouverture, std::u16string_view fermeture)
{
    if (fermeture == ouverture)
        return true;
    return fermeture.size() < ouverture.size() && ouverture.substr(0, fermeture.size()) == fermeture &&
           ouverture[fermeture.size()] == u' ';
}

// The output class's copy of an input text.
template <typename Chaine>
Chaine Convertis(UniChaine const &s)
{
    if constexpr (std::is_same_v<Chaine, UniChaine>)
        return s;
    else
        return Chaine(std::u16string_view(s.Texte()));
}

// One pass of rewriting over the tags of one nesting level and the levels it
// holds; see Interprete. Table is keyed by either string class.
template <typename Chaine, typename Table>
class Reecriture {
public:
    using Interpreteur = InterpreteurChaineSemantiqueT<Chaine>;
    using Empan = typename Interpreteur::Empan;

    Reecriture(Table const &table, std::u16string_view source, Chaine &resultat)
        : table(table), source(source), resultat(resultat), balises(TrouveBalises<Empan>(source))
    {
        // An empty tag "<>" is text: left in the list it would be taken for an
        // opening tag with no name.
        balises.remove_if([](Empan const &b) { return b.longueur == 2; });
    }

    void Execute() { Niveau(balises.begin(), 0, 1); }

private:
    std::u16string_view Interieur(Empan const &b) const { return source.substr(b.debut + 1, b.longueur - 2); }

    typename Interpreteur::Fonction const *Cherche(std::u16string_view cle) const
    {
        auto const it = table.find(typename Table::key_type(cle));
        return it == table.end() || !it->second ? nullptr : &it->second;
    }

    // Calls the function and records how much the rewritten span grew.
    void Appelle(typename Interpreteur::Fonction const &f, Empan ouverture, Empan fermeture)
    {
        int64_t const nouvelle = f(&resultat, ouverture, fermeture);
        decalage += nouvelle + ouverture.debut - fermeture.longueur - fermeture.debut;
    }

    // position: the offending tag's first unit in the source.
    [[noreturn]] void Malforme(uint32_t position, char const *raison) const
    {
        qCDebug(lcBalisage, "malformed markup: %s at unit %u of %zu", raison, position, source.size());
        throw Interpreteur();
    }

    // base: the offset of the text before this level's current opening tag,
    // which rewriting inside the pair does not move; decalage includes every
    // rewrite done so far, and places the closing tag.
    void Niveau(typename std::list<Empan>::iterator i, int64_t base, int profondeur)
    {
        if (profondeur > Interpreteur::kProfondeurMax)
            Malforme(i->debut, "nesting too deep");
        while (i != balises.end()) {
            Empan const t = *i;
            std::u16string_view const f = Interieur(t);
            if (!f.empty() && f.front() == u'/')
                return;
            if (!f.empty() && f.back() == u'/') {
                if (auto const *fonction = Cherche(f))
                    Appelle(*fonction, Empan{static_cast<uint32_t>(base + t.debut), t.longueur},
                            Empan{static_cast<uint32_t>(base + t.debut + t.longueur), 0});
                i = balises.erase(i);
                base = decalage;
                continue;
            }
            auto suivante = std::next(i);
            if (suivante == balises.end())
                Malforme(t.debut, "unclosed tag");
            Empan const u = *suivante;
            std::u16string_view const g = Interieur(u);
            if (g.empty() || g.front() != u'/') {
                Niveau(suivante, base, profondeur + 1);
                continue;
            }
            if (!Ferme(f, g.substr(1)))
                Malforme(u.debut, "closing tag of another tag");
            if (auto const *fonction = Cherche(f))
                Appelle(*fonction, Empan{static_cast<uint32_t>(base + t.debut), t.longueur},
                        Empan{static_cast<uint32_t>(decalage + u.debut), u.longueur});
            balises.erase(suivante);
            i = balises.erase(i);
            base = decalage;
        }
    }

    Table const &table;
    std::u16string_view source;
    Chaine &resultat;
    std::list<Empan> balises;
    int64_t decalage = 0;
};

} // namespace

template <typename Chaine>
typename InterpreteurChaineSemantiqueT<Chaine>::Fonction
InterpreteurChaineSemantiqueT<Chaine>::CreeFonctionRemplacerBalisesAvecTexte(Chaine const &ouverture,
                                                                              Chaine const &fermeture)
{
    return [ouverture, fermeture](Chaine *texte, Empan &o, Empan &c) -> int {
        int64_t longueur = static_cast<int64_t>(c.debut) - o.debut - o.longueur + Longueur(ouverture);
        // The closing side first, so that the opening span stays where it is.
        if (c.longueur != 0) {
            RemplaceEmpan(*texte, c.debut, c.longueur, fermeture);
            longueur += Longueur(fermeture);
        }
        RemplaceEmpan(*texte, o.debut, o.longueur, ouverture);
        return static_cast<int>(longueur);
    };
}

template <typename Chaine>
typename InterpreteurChaineSemantiqueT<Chaine>::Fonction
InterpreteurChaineSemantiqueT<Chaine>::CreeFonctionSupprimerBalises()
{
    return [](Chaine *texte, Empan &o, Empan &c) -> int {
        if (c.longueur != 0)
            RemplaceEmpan(*texte, c.debut, c.longueur, Chaine());
        RemplaceEmpan(*texte, o.debut, o.longueur, Chaine());
        return static_cast<int>(static_cast<int64_t>(c.debut) - o.debut - o.longueur);
    };
}

// The tags are found on the source, then rewritten in the copy from the
// innermost pairs outward, each pair after its contents; a closing tag at the
// outer level ends the rewriting and leaves the later tags as they are.
template <typename Chaine>
Chaine InterpreteurChaineSemantiqueT<Chaine>::Interprete(Chaine const &source) const
{
    Chaine resultat(source);
    if (auto const vide = table.find(Chaine()); vide != table.end() && vide->second) {
        Empan ouverture{0, 0};
        Empan fermeture{static_cast<uint32_t>(Longueur(source)), 0};
        vide->second(&resultat, ouverture, fermeture);
    }
    if (!source.EstVide())
        Reecriture<Chaine, Table>(table, Vue(source), resultat).Execute();
    resultat.DecodeCaracteresReservesHTML();
    return resultat;
}

template <typename Chaine>
typename InterpreteurChaineSemantiqueT<Chaine>::ListeBalises
InterpreteurChaineSemantiqueT<Chaine>::TrouveBalises(UniChaine const &entree)
{
    ListeBalises liste;
    for (Empan const &b : ::TrouveBalises<Empan>(entree.Texte()))
        liste.emplace_back(static_cast<int32_t>(b.debut), static_cast<int32_t>(b.longueur));
    return liste;
}

template <typename Chaine>
Chaine InterpreteurChaineSemantiqueT<Chaine>::DonneChaineFormatee(UniChaine const &entree, TableBalises const &table)
{
    Chaine resultat = Convertis<Chaine>(entree);
    if (auto const vide = table.find(UniChaine()); vide != table.end() && vide->second) {
        Empan ouverture{0, 0};
        Empan fermeture{static_cast<uint32_t>(entree.Longueur()), 0};
        vide->second(&resultat, ouverture, fermeture);
    }
    if (!entree.EstVide())
        Reecriture<Chaine, TableBalises>(table, entree.Texte(), resultat).Execute();
    resultat.DecodeCaracteresReservesHTML();
    return resultat;
}

template <typename Chaine>
Chaine InterpreteurChaineSemantiqueT<Chaine>::DonneChaineFormateeAssert(UniChaine const &entree,
                                                                        TableBalises const &table, bool *echec)
{
    try {
        return DonneChaineFormatee(entree, table);
    } catch (...) {
        if (echec != nullptr)
            *echec = true;
        UniChaine nettoyee(entree);
        nettoyee.NettoieHTML();
        return Convertis<Chaine>(nettoyee);
    }
}

template class InterpreteurChaineSemantiqueT<UniChaine>;
template class InterpreteurChaineSemantiqueT<nbk::ChaineN>;
