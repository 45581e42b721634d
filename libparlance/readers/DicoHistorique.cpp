/*
 * Looks a word up in a mapped dictionary file and rebuilds its history, century by century, with
 * the quotations that attest its spellings. A full file chains four indexed sections; the
 * constructor reads their headers, each one giving the position of the next. A look-up follows
 * aliases to the word's record, collects centuries and quotation numbers, then goes from quotation
 * to work to author. Texts are decoded with a shared Huffman code that must be initialised before
 * reading and not yet released. Each look-up has its own cursor, while the base link for the
 * spelling reform is shared under a mutex.
 */
#include "libparlance/readers/DicoHistorique.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/constants/EchappementTexteExterne.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/readers/CodesHuffmanDicos.h"
#include "libparlance/readers/CurseurDicos_p.h"

// Completes the nested type that the class declares, so its methods can take a cursor by
// reference. It adds nothing to CurseurDicos but the inherited constructors.
class DicoHistorique::Curseur : public CurseurDicos {
public:
    using CurseurDicos::CurseurDicos;
};

namespace {

// Must match what LisEntete reads: reserved bytes, then two width bytes and two 32-bit numbers,
// which take 10 of the 14 bytes.
constexpr uint32_t kTailleEntete = 14;
// Spellings found in the file are numbered from 0 per look-up, so this number stays distinct while
// a word has no more than 200 of them.
constexpr uint32_t kNoGraphieReforme = 200;

std::u16string U16(UniChaine const &s)
{
    return std::u16string(s);
}

// The shared code is null once LibereSingleton has run. Refuse must not return here, or the null
// pointer would be dereferenced.
nbk::CodeHuffmanUniChaine const &Code()
{
    auto const *code = CodeHuffmanUniChaineHistorique::Partagee();
    if (!code)
        CurseurDicos::Refuse("Code des textes historiques libéré");
    return *code;
}

std::mutex &MutexLien()
{
    static std::mutex m;
    return m;
}

// Returns the shared string itself, so the caller must hold MutexLien for as long as it uses the
// reference.
UniChaine &BaseLien()
{
    static UniChaine base(u"https://www.academie-francaise.fr");
    return base;
}

bool TerminePar(std::u16string const &s, std::u16string_view fin)
{
    // The size is tested first, because the subtraction would wrap around for a text shorter than
    // the ending.
    return s.size() >= fin.size() && std::u16string_view(s).substr(s.size() - fin.size()) == fin;
}

// The span (debut, longueur) of the text, clamped to it.
std::u16string_view Portion(std::u16string const &texte, uint64_t debut, uint64_t longueur)
{
    // A start at or beyond the end gives an empty view; substr would throw for one beyond it.
    // Otherwise the length is cut: start 7 and length 9 in a text of 10 give 3 characters. The
    // view points into texte, which must outlive it.
    if (debut >= texte.size())
        return {};
    return std::u16string_view(texte).substr(debut, std::min<uint64_t>(longueur, texte.size() - debut));
}

} // namespace

DicoHistorique::DicoHistorique(UniChemin const &chemin, bool siecleSeulement)
    : Chemin(chemin), monFichier(std::make_unique<nbk::FichierMMap>(chemin, 2)), SiecleSeulement(siecleSeulement)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    Curseur curseur(monFichier->NouveauTamponEnPretantDonnees());
    // In this mode the file starts directly with the word section, and the three other headers are
    // not read.
    if (SiecleSeulement) {
        LisEntete(curseur, 0, EnteteMots);
        return;
    }
    uint64_t position = 0;
    // The order of this list is the order of the sections in the file, as each position is
    // computed from the section before it.
    for (EnteteSection *e : {&EnteteAuteurs, &EnteteOeuvres, &EnteteCitations, &EnteteMots}) {
        LisEntete(curseur, position, *e);
        // Header, index and data are added up in 64 bits: a section at 0 with 10 keys of 3 bytes,
        // values of 2 bytes and 500 bytes of data puts the next one at 14 + 50 + 500 = 564.
        position = uint64_t(e->Position) + kTailleEntete + uint64_t(e->LargeurCle + e->LargeurValeur) * e->NbCles +
                   e->TailleDonnees;
    }
}

// The source loses its file, and its later look-ups return false because monFichier is null.
DicoHistorique::DicoHistorique(DicoHistorique &&autre) noexcept
    : Chemin(std::move(autre.Chemin)), monFichier(std::move(autre.monFichier)), SiecleSeulement(autre.SiecleSeulement),
      EnteteAuteurs(autre.EnteteAuteurs), EnteteOeuvres(autre.EnteteOeuvres), EnteteCitations(autre.EnteteCitations),
      EnteteMots(autre.EnteteMots)
{
}

DicoHistorique &DicoHistorique::operator=(DicoHistorique &&autre) noexcept
{
    if (this != &autre) {
        Chemin = std::move(autre.Chemin);
        monFichier = std::move(autre.monFichier);
        SiecleSeulement = autre.SiecleSeulement;
        EnteteAuteurs = autre.EnteteAuteurs;
        EnteteOeuvres = autre.EnteteOeuvres;
        EnteteCitations = autre.EnteteCitations;
        EnteteMots = autre.EnteteMots;
    }
    return *this;
}

// Defined here, where FichierMMap is a complete type, as the unique_ptr needs in order to delete
// it.
DicoHistorique::~DicoHistorique() = default;

DicoHistorique *DicoHistorique::CreeDicoHistorique(EmplacementFichiers *emplacement)
{
    CodeHuffmanUniChaineHistorique::Initialise();
    UniChemin const chemin = RoutinesGenerales::DonneCheminPourTypRep(QString(emplacement->RepDicos()),
                                                                      UniChemin(std::u16string_view(kNomFichier)));
    // Opens the full file, not the century-only form. The caller owns the object.
    return new DicoHistorique(chemin, false);
}

void DicoHistorique::LibereSingleton()
{
    // The code is shared by all dictionaries of this class: those still alive can no longer decode
    // texts, and Code() refuses.
    CodeHuffmanUniChaineHistorique::Libere();
}

// Reads the header at position and checks that the whole section lies within the file, so that
// Cherche can compute offsets from it without testing them again.
void DicoHistorique::LisEntete(Curseur &curseur, uint64_t position, EnteteSection &entete) const
{
    // Position is kept in 32 bits, and a larger value would be cut to a wrong place.
    if (position > 0xFFFFFFFFull)
        CurseurDicos::Refuse("Section hors du fichier");
    curseur.Va(position);
    entete.Position = uint32_t(position);
    for (unsigned char &r : entete.Reserve)
        r = curseur.Octet();
    entete.LargeurCle = curseur.Octet();
    entete.LargeurValeur = curseur.Octet();
    entete.NbCles = curseur.U32();
    entete.TailleDonnees = curseur.U32();
    // A key must be compared and a value must locate its record: both fit in 64 bits.
    if (entete.LargeurCle < 1 || entete.LargeurCle > 8 || entete.LargeurValeur > 8)
        CurseurDicos::Refuse("Largeur d'index invalide");
    uint64_t const fin = position + kTailleEntete +
                         uint64_t(entete.LargeurCle + entete.LargeurValeur) * entete.NbCles + entete.TailleDonnees;
    if (fin > curseur.Taille())
        CurseurDicos::Refuse("Section hors du fichier");
}

// Binary search in an index sorted by ascending key. On success the cursor stands at the start of
// the record, ready to be read; on failure it is left somewhere in the index.
bool DicoHistorique::Cherche(Curseur &curseur, EnteteSection const &entete, uint32_t cle) const
{
    uint64_t const largeur = entete.LargeurCle + entete.LargeurValeur;
    uint64_t const index = uint64_t(entete.Position) + kTailleEntete;
    uint64_t const donnees = index + largeur * entete.NbCles;
    uint64_t bas = 0, haut = entete.NbCles;
    while (bas < haut) {
        // haut is exclusive, and this form keeps milieu below it: 0 and 10 give 4, while 3 and 4
        // give 3.
        uint64_t const milieu = bas + (haut - bas - 1) / 2;
        curseur.Va(index + largeur * milieu);
        uint64_t const lue = curseur.Nombre(entete.LargeurCle);
        if (lue == cle) {
            uint64_t const valeur = curseur.Nombre(entete.LargeurValeur);
            // The value is an offset into the section's data, so it must be smaller than the data
            // size. A bad offset is refused, not reported as a missing word.
            if (valeur >= entete.TailleDonnees)
                CurseurDicos::Refuse("Enregistrement hors de sa section");
            curseur.Va(donnees + valeur);
            return true;
        }
        if (lue < cle)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return false;
}

// Each of the three output pointers may be null when the caller does not need it. The outputs are
// not written when the word is not found.
bool DicoHistorique::TrouveInfoPourNoMot(int noMot, InfoMotHistorique *info, unsigned *indicateurHistorique,
                                         unsigned *siecleAttestation) const
{
    if (!monFichier)
        return false;
    Curseur curseur(monFichier->NouveauTamponEnPretantDonnees());
    return TrouveInfo(curseur, uint32_t(noMot), info, indicateurHistorique, siecleAttestation, 0);
}

bool DicoHistorique::TrouveInfo(Curseur &curseur, uint32_t noMot, InfoMotHistorique *info,
                                unsigned *indicateurHistorique, unsigned *siecleAttestation,
                                uint32_t profondeur) const
{
    // An alias chain longer than the index can hold comes back to a word already
    // seen: the data is expected to hold no loop, and a loop ends here.
    if (profondeur > EnteteMots.NbCles)
        return false;
    if (!Cherche(curseur, EnteteMots, noMot))
        return false;
    uint8_t const drapeaux = curseur.Octet();
    // Bit 0x01 marks an alias: the record then holds the number of another word, whose record
    // answers instead. info->NoMot therefore receives the final word, not the one asked for.
    if (drapeaux & 0x01) {
        uint64_t const cible = curseur.Elias();
        // An alias to itself, or to a number that does not fit in 32 bits, counts as not found.
        if (cible == noMot || cible > 0xFFFFFFFFull)
            return false;
        return TrouveInfo(curseur, uint32_t(cible), info, indicateurHistorique, siecleAttestation, profondeur + 1);
    }
    // The outputs are written only once the record is known to be the word's.
    unsigned indicateur = 0;
    // Century-only records have no indicator in front of the century, so reading one would shift
    // what follows; the caller gets 0.
    if (!SiecleSeulement)
        indicateur = curseur.Elias32();
    unsigned const siecle = curseur.Elias32();
    if (indicateurHistorique)
        *indicateurHistorique = indicateur;
    if (siecleAttestation)
        *siecleAttestation = siecle;
    if (info) {
        info->NoMot = noMot;
        info->Siecles.Vide();
    }
    // Stops before the quotations, which a century-only file does not hold. info then has its word
    // number and an empty century list.
    if (!info || SiecleSeulement)
        return true;

    // Bit 0x02 says that a list of further numbers precedes the centuries; without it the century
    // count comes next.
    if (drapeaux & 0x02) {
        uint64_t const nb = curseur.Compte();
        for (uint64_t i = 0; i < nb; ++i)
            info->NosAnnexes.Ajoute(curseur.Elias32());
    }
    // This pass collects quotation numbers alone. LisCitation moves the cursor to other sections,
    // so the word's record has to be read to its end before the first quotation is looked up.
    uint64_t const nbSiecles = curseur.Compte(2);
    for (uint64_t i = 0; i < nbSiecles; ++i) {
        SiecleHistorique s;
        s.Siecle = int32_t(curseur.Elias32());
        uint64_t const nbCitations = curseur.Compte();
        for (uint64_t j = 0; j < nbCitations; ++j) {
            CitationHistorique c;
            c.NoCitation = curseur.Elias32();
            s.Citations.Ajoute(std::move(c));
        }
        info->Siecles.Ajoute(std::move(s));
    }

    // Spelling numbers run over the whole look-up; within a century the same
    // spelling keeps its number.
    uint32_t compteur = 0;
    for (SiecleHistorique &s : info->Siecles) {
        // The map starts anew for each century but the counter runs on: two spellings in century
        // 12 get 0 and 1, and the first of them met again in century 13 gets 2.
        std::unordered_map<std::u16string, uint32_t> graphies(113);
        graphies.max_load_factor(0.8f);
        for (CitationHistorique &c : s.Citations)
            LisCitation(curseur, s.Siecle, c, &graphies, compteur);
    }
    return true;
}

// Completes a quotation whose NoCitation is set, going through three sections with one cursor, so
// each record is read fully before the next search. A number that is not found leaves its fields
// as they were. graphiesVues must point to the map type cast below, as nothing checks it.
void DicoHistorique::LisCitation(Curseur &curseur, int siecle, CitationHistorique &c, void *graphiesVues,
                                 uint32_t &compteur) const
{
    auto &graphies = *static_cast<std::unordered_map<std::u16string, uint32_t> *>(graphiesVues);
    nbk::CodeHuffmanUniChaine const &code = Code();
    if (Cherche(curseur, EnteteCitations, c.NoCitation)) {
        c.NoOeuvre = curseur.Elias32();
        uint64_t const nbFormes = curseur.Compte(4);
        for (uint64_t i = 0; i < nbFormes; ++i) {
            FormeCitee f;
            uint8_t const sorte = curseur.Octet();
            f.Debut = curseur.Elias32();
            f.Longueur = curseur.Elias32();
            UniChaine lue;
            curseur.Chaine(code, lue);
            std::u16string graphie = U16(lue);
            // The question mark is removed before numbering, so a doubtful spelling shares its
            // number with the certain one.
            if (!graphie.empty() && graphie.back() == u'?') {
                graphie.pop_back();
                f.EstIncertaine = true;
            }
            // emplace keeps an existing entry, and the counter advances only for a new spelling.
            // This happens before the letters are changed below, so the number depends on the
            // spelling as stored.
            auto const [it, nouvelle] = graphies.emplace(graphie, compteur);
            if (nouvelle)
                ++compteur;
            f.NoGraphie = it->second;
            f.EstDeduite = sorte == 1;
            // In century 13 "avoir" becomes "auoir" and "voir" is kept, while in century 11 it
            // becomes "uoir"; "jor" becomes "ior" in both. A changed spelling is flagged as
            // deduced.
            if (siecle < 16) {
                std::size_t const v = graphie.find(u'v');
                // Old prints wrote u for v inside a word (and everywhere before
                // the twelfth century), i for j.
                if (v != std::u16string::npos && (v != 0 || siecle < 12)) {
                    for (char16_t &ch : graphie)
                        if (ch == u'v')
                            ch = u'u';
                    f.EstDeduite = true;
                }
                if (graphie.find(u'j') != std::u16string::npos) {
                    for (char16_t &ch : graphie)
                        if (ch == u'j')
                            ch = u'i';
                    f.EstDeduite = true;
                }
            }
            f.Graphie = UniChaine(graphie);
            c.Formes.Ajoute(std::move(f));
        }
        // The text is stored behind the forms, so the loop must have read them all first.
        curseur.Chaine(code, c.Texte);
    }
    if (Cherche(curseur, EnteteOeuvres, c.NoOeuvre)) {
        c.NoAuteur = curseur.Elias32();
        uint64_t const nbLiens = curseur.Compte();
        for (uint64_t i = 0; i < nbLiens; ++i) {
            UniChaine lien;
            curseur.Chaine(code, lien);
            c.Liens.Ajoute(std::move(lien));
        }
        curseur.Chaine(code, c.Oeuvre);
    }
    if (Cherche(curseur, EnteteAuteurs, c.NoAuteur)) {
        UniChaine auteur;
        curseur.Chaine(code, auteur);
        std::u16string a = U16(auteur);
        // Strips asterisks from both ends and keeps inner ones: "*abc**" gives start 1, last kept
        // 3, so length 3 and "abc". A name made of asterisks alone becomes empty.
        std::size_t debut = a.find_first_not_of(u'*');
        if (debut == std::u16string::npos)
            a.clear();
        else
            a = a.substr(debut, a.find_last_not_of(u'*') - debut + 1);
        c.Auteur = UniChaine(a);
    }
}

void DicoHistorique::AjouteInfoReforme(nbk::ChaineN const &graphie, InfoMotHistorique &info)
{
    FormeCitee forme;
    forme.Graphie = UniChaine(graphie);
    forme.NoGraphie = kNoGraphieReforme;
    forme.Debut = 0;
    // The form covers the whole text, since the quotation below has the spelling itself as its
    // text.
    forme.Longueur = uint32_t(graphie.Longueur());
    info.DonneSiecle(20);
    info.DonneSiecle(21);

    CitationHistorique reforme;
    reforme.Texte = UniChaine(graphie);
    reforme.Auteur = UniChaine("Conseil supérieur de la langue française", UniChaine::kCodageUTF8);
    reforme.Oeuvre = UniChaine("Les rectifications de l’orthographe", UniChaine::kCodageUTF8);
    reforme.Liens.Ajoute(UniChaine(U16(DonneBaseLienReforme()) + u"/la-langue-francaise/le-francais-aujourdhui"));
    reforme.Formes.Ajoute(forme);
    // The century is asked for again instead of keeping a reference, because another DonneSiecle
    // call may insert into the list.
    info.DonneSiecle(20).Citations.Ajoute(std::move(reforme));

    // The second quotation carries the form alone, without text, author, work or link.
    CitationHistorique suite;
    suite.Formes.Ajoute(forme);
    info.DonneSiecle(21).Citations.Ajoute(std::move(suite));
}

// Affects the reform entries added afterwards; those already built keep the link they were given.
void DicoHistorique::MetsBaseLienReforme(UniChaine const &base)
{
    std::lock_guard verrou(MutexLien());
    BaseLien() = base;
}

UniChaine DicoHistorique::DonneBaseLienReforme()
{
    std::lock_guard verrou(MutexLien());
    // The copy is made before the lock is released, so a concurrent change cannot reach the
    // caller's string.
    return BaseLien();
}

// Finds the century or inserts an empty one, keeping the list ascending. The reference should not
// be kept across a later insertion.
SiecleHistorique &InfoMotHistorique::DonneSiecle(int siecle)
{
    for (SiecleHistorique &s : Siecles)
        if (s.Siecle == siecle)
            return s;
    // Walks back from the end over later centuries: with 12, 16 and 20 present, 17 goes to index
    // 2, before 20.
    uint64_t i = Siecles.Taille();
    while (i > 0 && Siecles[i - 1].Siecle > siecle)
        --i;
    SiecleHistorique nouveau;
    nouveau.Siecle = siecle;
    Siecles.Insere(i, std::move(nouveau));
    return Siecles[i];
}

// Takes the spellings from the quotation's text, not from Graphie, so letter changes made on
// reading do not show. They come in order of first appearance, without duplicates.
nbk::ListeT<UniChaine> CitationHistorique::DonneGraphiesCitees() const
{
    nbk::ListeT<UniChaine> graphies;
    std::u16string const texte = U16(Texte);
    for (FormeCitee const &f : Formes) {
        UniChaine const g{std::u16string(Portion(texte, f.Debut, f.Longueur))};
        if (!graphies.Contient(g))
            graphies.Ajoute(g);
    }
    return graphies;
}

// Builds the quotation with its cited forms between tags. Quotation text is escaped and the tags
// are not, so ouverture and fermeture must be valid markup. ouverture is a format that receives
// the spelling number.
UniChaine CitationHistorique::DonnePhraseMarquee(UniChaine const &ouverture, UniChaine const &fermeture) const
{
    std::u16string const texte = U16(Texte);
    std::u16string resultat;
    uint64_t p = 0;
    // Whether the result ends with text of the quotation (escaped) rather than
    // with a closing tag: the ending rules then read the quotation's own last
    // characters, not those of an entity the escaping wrote.
    bool finTexte = false;
    for (FormeCitee const &f : Formes) {
        std::u16string_view const o = Portion(texte, f.Debut, f.Longueur);
        // Spans are expected ascending and apart: one that starts inside what was
        // already copied is skipped rather than copying text twice.
        if (o.empty() || f.Debut < p)
            continue;
        AjouteEchappeXML(resultat, std::u16string_view(texte).substr(p, f.Debut - p));
        resultat += U16(UniChaine().Format(ouverture, f.NoGraphie));
        AjouteEchappeXML(resultat, o);
        resultat += U16(fermeture);
        // Uses the clamped length, so p cannot pass the end of the text: a span at 5 of length 4
        // copies 0 to 4, then 5 to 8, and sets p to 9.
        p = f.Debut + o.size();
        finTexte = false;
    }
    if (p < texte.size()) {
        AjouteEchappeXML(resultat, std::u16string_view(texte).substr(p));
        finTexte = true;
    }
    // A text without a space, such as a single word, gets no closing ellipsis.
    if (texte.find(u' ') != std::u16string::npos) {
        // The endings tested are never escaped, so the same characters end the
        // result when it ends with quotation text.
        std::u16string const &fin = finTexte ? texte : resultat;
        // The three dots must be tested before the single full stop, which they also end with.
        // Dots, colon and semicolon are replaced by the ellipsis, a sentence ending is kept, and
        // otherwise one is added, after the closing tag if a form ends the text.
        if (TerminePar(fin, u"..."))
            resultat.replace(resultat.size() - 3, 3, u"…");
        else if (TerminePar(fin, u":") || TerminePar(fin, u";"))
            resultat.back() = u'…';
        else if (!TerminePar(fin, u".") && !TerminePar(fin, u"?") && !TerminePar(fin, u"!") &&
                 !TerminePar(fin, u"…"))
            resultat += u"…";
    }
    return UniChaine(resultat);
}
