// Writing the compiled automaton in its compact form, the per-word block, and
// the listings used to inspect an automaton.

#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/FonctionMath.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libcorekit/lexicon/TriQM.h"

namespace nbk {

namespace {

// The node word is 16 bits: twice the transition count plus the final bit. 2 * 32,767 + 1 = 65,535
// just fits, so one more transition would overflow it.
constexpr uint64_t kMaxTransitions = 0x7FFF; // 15 bits of the node word
constexpr uint64_t kMaxParents = 0xFFFF;
constexpr uint64_t kMaxNo = 0xFFFFFF; // 24-bit counts

[[noreturn]] void RefuseAutomate(std::u16string_view explication)
{
    throw exceptions::Exception(UniChaine(std::u16string_view(u"Automate trop grand")), UniChaine(explication));
}

// Order of the written transitions: number descending, then label ascending,
// then target number ascending (no target first).
bool OrdreC2(TransitionEtat const &x, TransitionEtat const &y)
{
    if (x.second.no != y.second.no)
        return x.second.no > y.second.no;
    if (x.first != y.first)
        return x.first < y.first;
    // When both targets are null this yields false, as a strict ordering must for equal elements.
    // It also keeps the line below from dereferencing a null target.
    if (!x.second.cible || !y.second.cible)
        return !x.second.cible && y.second.cible;
    return x.second.cible->no < y.second.cible->no;
}

// Same ordering for parent links. Several parents can reach a state with the same label and
// number, so the parent's own number breaks the tie and keeps the output independent of the order
// in which links were added.
bool OrdreC2Parents(LienParent const &x, LienParent const &y)
{
    if (x.no != y.no)
        return x.no > y.no;
    if (x.label != y.label)
        return x.label < y.label;
    if (!x.parent || !y.parent)
        return !x.parent && y.parent;
    return x.parent->no < y.parent->no;
}

// Sorts a separate list of the transitions and leaves the state alone. Both writing passes and the
// tree listing go through here; the two passes must see the same order, or the addresses computed
// by the first would not match the bytes of the second.
ListeT<TransitionEtat> TransitionsC2(_Etat const *e)
{
    ListeT<TransitionEtat> liste = e->transitions.DonneListe();
    TriQS(liste, OrdreC2);
    return liste;
}

// Lays the states out in two passes. CalculeAdresses assigns addresses and checks limits, then
// EcrisEtat produces the bytes. Two passes are needed because a record may hold the addresses of
// its parents, which come after it in the data. Both walk depth first and rely on kMarqueVisite,
// so the marks must be cleared before each pass.
struct Ecriture {
    unsigned largeur = 3; // W
    bool parents = false;
    uint64_t offset = 0;
    bool debordement = false;
    std::vector<unsigned char> donnees;

    // The end of a word is held as a transition with label 0 and no target. It is not written as a
    // transition but as the final bit of the node word, hence the subtraction.
    uint64_t NbTransitions(_Etat const *e) const
    {
        return e->transitions.Taille() - (e->EstFinal() ? 1 : 0);
    }

    // Must agree byte for byte with what EcrisEtat emits: a 2-byte node word, then label (2),
    // number (3) and address (largeur) per transition. With addresses of 3 bytes, two transitions
    // take 2 + 2 * 8 = 18 bytes; with parent links enabled and one parent, 2 + 8 more make 28.
    uint64_t TailleEnregistrement(_Etat const *e) const
    {
        uint64_t taille = 2 + NbTransitions(e) * (largeur + 5);
        if (parents)
            taille += 2 + e->parents.Taille() * (largeur + 5);
        return taille;
    }

    // Children before parents, in the written order of the transitions; a state
    // reached again keeps its first address.
    void CalculeAdresses(_Etat *e)
    {
        ListeT<TransitionEtat> const liste = TransitionsC2(e);
        for (TransitionEtat const &t : liste)
            if (t.first != 0 && t.second.cible && !t.second.cible->A(_Etat::kMarqueVisite))
                CalculeAdresses(t.second.cible.get());
        uint64_t plusGrandNo = 0;
        for (TransitionEtat const &t : liste)
            plusGrandNo = std::max<uint64_t>(plusGrandNo, t.second.no);
        if (parents)
            for (LienParent const &lien : e->parents)
                plusGrandNo = std::max<uint64_t>(plusGrandNo, lien.no);
        // Parents count as 0 when they are not written, so their limit cannot refuse an automaton
        // that leaves them out. An excess throws here, during the address pass, before any record
        // is built.
        CompilateurAutomateAcycliqueMin::VerifieEnregistrement(NbTransitions(e), parents ? e->parents.Taille() : 0,
                                                               plusGrandNo);
        // The walk goes on after an overflow instead of stopping. The caller then discards these
        // addresses and starts again with a larger width, so the truncated value stored below is
        // never written.
        e->Marque(_Etat::kMarqueVisite, true);
        if (offset > (uint64_t(1) << (8 * largeur)) - 1)
            debordement = true;
        // The address stays in the state after the pass: EcrisEtat, the header's root address and
        // later FichierTrace read it from there.
        e->adresse = static_cast<uint32_t>(offset);
        offset += TailleEnregistrement(e);
    }

    // Least significant byte first: Mets(0x1234, 2) appends 0x34, then 0x12.
    void Mets(uint64_t valeur, unsigned nbOctets)
    {
        for (unsigned k = 0; k < nbOctets; ++k)
            donnees.push_back(static_cast<unsigned char>(valeur >> (8 * k)));
    }

    void EcrisEtat(_Etat *e)
    {
        ListeT<TransitionEtat> const liste = TransitionsC2(e);
        for (TransitionEtat const &t : liste)
            if (t.first != 0 && t.second.cible && !t.second.cible->A(_Etat::kMarqueVisite))
                EcrisEtat(t.second.cible.get());
        e->Marque(_Etat::kMarqueVisite, true);
        // Catches any drift between the two passes, such as a changed record layout without the
        // matching change in TailleEnregistrement. A wrong address would otherwise send a reader
        // into the middle of another record.
        if (donnees.size() != e->adresse)
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Erreur interne")),
                                        UniChaine(std::u16string_view(u"Les adresses de l’automate ne concordent pas.")));
        // A final state with two written transitions gives 2 * 2 + 1 = 5, stored as bytes 5 and 0.
        Mets(2 * NbTransitions(e) + (e->EstFinal() ? 1 : 0), 2);
        for (TransitionEtat const &t : liste) {
            if (t.first == 0)
                continue;
            Mets(t.first, 2);
            // CalculeAdresses has already refused larger numbers, so the mask drops no bits.
            Mets(t.second.no & kMaxNo, 3);
            Mets(t.second.cible->adresse, largeur);
        }
        if (parents) {
            ListeT<LienParent> liens = e->parents;
            TriQS(liens, OrdreC2Parents);
            Mets(liens.Taille(), 2);
            for (LienParent const &lien : liens) {
                Mets(lien.label, 2);
                Mets(lien.no & kMaxNo, 3);
                Mets(lien.parent ? lien.parent->adresse : 0, largeur);
            }
        }
    }
};

// Stream counterpart of Ecriture::Mets with the same byte order, used for the header fields. The
// local buffer limits nbOctets to 8.
void Mets(FluxSortie &flux, uint64_t valeur, unsigned nbOctets)
{
    unsigned char octets[8];
    for (unsigned k = 0; k < nbOctets; ++k)
        octets[k] = static_cast<unsigned char>(valeur >> (8 * k));
    flux.Mets(octets, nbOctets);
}

// printf into a UTF-16 text; the formats hold ASCII only.
void Ajoute(std::u16string &texte, char const *format, ...)
{
    char tampon[512];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the full text would have had, so the loop below also stops at
    // the buffer's 511 usable characters. A negative result, meaning an error, adds nothing.
    int const n = std::vsnprintf(tampon, sizeof tampon, format, args);
    va_end(args);
    for (int k = 0; k < n && k < static_cast<int>(sizeof tampon) - 1; ++k)
        texte.push_back(static_cast<unsigned char>(tampon[k]));
}

char const *TexteMarques(_Etat const *e)
{
    bool const debut = e->A(_Etat::kMarqueDebutPartage), fin = e->A(_Etat::kMarqueFinOuvert);
    return debut && fin ? "^$" : fin ? "$" : debut ? "^" : "";
}

} // namespace

void CompilateurAutomateAcycliqueMin::VerifieEnregistrement(uint64_t nbTransitions, uint64_t nbParents,
                                                           uint64_t plusGrandNo)
{
    if (nbTransitions > kMaxTransitions)
        RefuseAutomate(u"Un état a plus de 32 767 transitions.");
    if (nbParents > kMaxParents)
        RefuseAutomate(u"Un état a plus de 65 535 liens vers ses parents.");
    // Numbers start at 0, so the largest accepted one, 16,777,215, corresponds to 16,777,216
    // words, the figure in the message.
    if (plusGrandNo > kMaxNo)
        RefuseAutomate(u"La liste compte plus de 16 777 216 mots.");
}

uint64_t CompilateurAutomateAcycliqueMin::FormeCompactay(FluxSortie &flux, SerialiseurAutomate *serialiseur)
{
    InsertionMots &automate = DonneAutomate();
    _Etat *racine = automate.racine.get();
    bool const avecParents = (options & InclureNoeudsParents) != 0;

    // Everything is assembled in memory first: what the format cannot hold is
    // refused before a byte reaches the stream.
    Ecriture ecriture;
    ecriture.parents = avecParents;
    if (racine) {
        // Tries 3-byte addresses first, then 4. A wider address lengthens the records and moves
        // the states after them, so each attempt starts over with cleared marks and offset 0.
        for (;;) {
            automate.EffaceMarques();
            ecriture.offset = 0;
            ecriture.debordement = false;
            ecriture.CalculeAdresses(racine);
            if (!ecriture.debordement)
                break;
            if (ecriture.largeur == 4)
                RefuseAutomate(u"Les données de l’automate dépassent 4 Gio.");
            ++ecriture.largeur;
        }
        // The last state may start within range and still end beyond it. The header stores the
        // total size in 4 bytes, so the end is checked too.
        if (ecriture.offset > 0xFFFFFFFFull)
            RefuseAutomate(u"Les données de l’automate dépassent 4 Gio.");
        automate.EffaceMarques();
        ecriture.donnees.reserve(ecriture.offset);
        ecriture.EcrisEtat(racine);
    }
    automate.largeurAdresse = static_cast<uint8_t>(ecriture.largeur);

    // The word block is also built in memory before the header goes out, so an exception from the
    // serialiser or the index writer leaves the stream untouched.
    TamponMemoire bloc(256);
    if (serialiseur) {
        uint64_t const n = mots.Taille();
        if (n > 0xFFFFFFFFull)
            RefuseAutomate(u"La liste compte trop de mots.");
        // Word k at index k.
        ListeT<ChaineN> parNo(n ? n : 1);
        parNo.Remplis(n);
        for (ChaineN const &mot : mots) {
            uint64_t const no = automate.NoPourMot(mot);
            // Also guards the indexing below, since parNo holds exactly n entries.
            if (no >= n)
                throw exceptions::Exception(UniChaine(std::u16string_view(u"Erreur interne")), UniChaine(std::u16string_view(u"Un mot n’a pas de numéro.")));
            parNo[no] = mot;
        }
        // From here on the compiler's own list is in number order, which is what DonneMots then
        // returns. The loop below depends on it to emit record k for word k.
        mots.Echange(parNo);

        // Each record starts where the serialiser says; the framing and its
        // limits are the indexed-data writer's.
        EcrivainDonneesIndexeesParNo ecrivain;
        for (ChaineN const &mot : mots)
            ecrivain.AjouteDebut(serialiseur->SerialiseMot(ecrivain.Zone(), mot));
        ecrivain.Ecris(bloc);
    }

    uint64_t const debut = flux.DonnePosition();
    unsigned char const version[4] = {2, static_cast<unsigned char>(ecriture.largeur == 4 ? 1 : 0), 0, 0};
    flux.Mets(version, 4);
    // All ones marks an automaton without a root. No real root can have that address: the data
    // size is at most 0xFFFFFFFF and a record takes at least 2 bytes.
    Mets(flux, racine ? racine->adresse : 0xFFFFFFFFu, 4);
    Mets(flux, ecriture.donnees.size(), 4);
    Mets(flux, options, 4);
    // The width byte is present only for 4-byte addresses, as announced by the second version
    // byte. The header is therefore 16 bytes long, or 17 with wide addresses.
    if (ecriture.largeur != 3) {
        unsigned char const w = static_cast<unsigned char>(ecriture.largeur);
        flux.Mets(&w, 1);
    }
    if (!ecriture.donnees.empty())
        flux.Mets(ecriture.donnees.data(), ecriture.donnees.size());
    if (bloc.Taille())
        flux.Mets(bloc.PreteDonneesBrutes(), bloc.Taille());
    return debut;
}

ChaineN CompilateurAutomateAcycliqueMin::FichierDot() const
{
    InsertionMots const &automate = DonneAutomate();
    std::u16string texte = u"digraph G {\n";
    _Etat const *racine = automate.racine.get();
    uint64_t nbFins = 0;
    // With ligneNoeud false, only the transitions are listed. This serves the root, whose node
    // line is printed ahead of the others.
    auto const etat = [&](_Etat const *e, bool ligneNoeud) {
        if (ligneNoeud)
            Ajoute(texte, "  %u [label=\"%u,%u,0x%X (%u%s)\"]; // %p - %d\n", e->no, e->hauteur, e->nbMots,
                   static_cast<unsigned>(e->hacheLabels), e->no, TexteMarques(e), static_cast<void const *>(e),
                   e->hacheLabels);
        for (TransitionEtat const &t : e->transitions) {
            if (t.second.cible) {
                Ajoute(texte, "  %u -> %u [label=\"", e->no, t.second.cible->no);
                if (t.first == u'"')
                    texte.push_back(u'\\');
                texte.push_back(t.first);
                Ajoute(texte, " (%u)\"];\n", t.second.no);
                if (t.second.cible->no == racine->no)
                    texte += u"// CYCLE\n";
            } else {
                // A separate sink node is made for each end of word, F0, F1 and so on, so the
                // graph does not draw all endings into one point.
                Ajoute(texte, "  F%llu [label=\"\",style=filled,color=\".0.0.0\"];\n",
                       static_cast<unsigned long long>(nbFins));
                Ajoute(texte, "  %u -> F%llu [label=\"# (%u)\"];\n", e->no, static_cast<unsigned long long>(nbFins),
                       t.second.no);
                ++nbFins;
            }
        }
    };
    if (racine) {
        Ajoute(texte, "  %u [label=\"%u,%u,0x%X (%u%s)\"]; // %p - %d\n", racine->no, racine->hauteur, racine->nbMots,
               static_cast<unsigned>(racine->hacheLabels), racine->no, TexteMarques(racine),
               static_cast<void const *>(racine), racine->hacheLabels);
        for (auto const &paire : automate.registre)
            for (std::shared_ptr<_Etat> const &e : paire.second)
                etat(e.get(), e.get() != racine);
    }
    texte += u"}\n";
    return ChaineN(std::u16string_view(texte));
}

ChaineN CompilateurAutomateAcycliqueMin::FichierTrace() const
{
    InsertionMots const &automate = DonneAutomate();
    std::u16string texte;
    for (auto const &paire : automate.registre)
        for (std::shared_ptr<_Etat> const &e : paire.second) {
            for (TransitionEtat const &t : e->transitions) {
                if (t.second.cible) {
                    Ajoute(texte, "%u -> %u [", e->adresse, t.second.cible->adresse);
                    texte.push_back(t.first);
                    texte += u"]\n";
                } else {
                    Ajoute(texte, "%u -> XXXXXXX\n", e->adresse);
                }
            }
            // Parent links are listed from the states themselves, whether or not the options had
            // them written.
            for (LienParent const &lien : e->parents) {
                if (lien.parent) {
                    Ajoute(texte, "%u <- %u [", e->adresse, lien.parent->adresse);
                    texte.push_back(lien.label);
                    texte += u"]\n";
                } else {
                    Ajoute(texte, "%u <- XXXXXXX\n", e->adresse);
                }
            }
        }
    return ChaineN(std::u16string_view(texte));
}

void CompilateurAutomateAcycliqueMin::Trace(FluxSortie &flux) const
{
    InsertionMots const &automate = DonneAutomate();
    if (!automate.racine)
        return;
    std::u16string chemin;
    // Follows paths, not states: a state shared by several prefixes is listed again under each, so
    // the output can be far larger than the automaton. The braces show the labels leading to the
    // current state, without the transition's own: for the word "ab", the line for b is indented
    // by 2 and shows {a}.
    std::function<void(_Etat const *, int)> trace = [&](_Etat const *e, int retrait) {
        ListeT<TransitionEtat> const liste = TransitionsC2(e);
        for (TransitionEtat const &t : liste) {
            std::u16string ligne(static_cast<std::size_t>(retrait), u' ');
            if (t.first != 0) {
                ligne.push_back(t.first);
                Ajoute(ligne, "<%d> (%u) [%u] {", static_cast<int>(t.first), t.second.no,
                       t.second.cible ? t.second.cible->nbMots : 1u);
                ligne += chemin;
                ligne += u"}\n";
            } else {
                Ajoute(ligne, "\\0 (%u)\n", t.second.no);
            }
            // The line is converted as a whole because the labels are UTF-16 units while the
            // stream receives UTF-8 bytes.
            QByteArray const octets = QString::fromUtf16(ligne.data(), static_cast<qsizetype>(ligne.size())).toUtf8();
            flux.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
            if (t.second.cible) {
                chemin.push_back(t.first);
                trace(t.second.cible.get(), retrait + 2);
                chemin.pop_back();
            }
        }
    };
    trace(automate.racine.get(), 0);
}

} // namespace nbk
