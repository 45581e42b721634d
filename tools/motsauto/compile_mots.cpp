// compile_mots: compiles a word list into a minimal acyclic automaton file.
//
//   compile_mots [options] <word list> <automaton file>
//
// The list is UTF-8 text (or ISO-8859-1 with --latin1), one word a line,
// optionally followed by a tab and unsigned numbers (the word's data). The file
// holds the automaton, then, when the list carries data or --donnees is given,
// one record per word number.
//
// With --verifie the written file is opened again with the reader and checked
// against the list: every word is found with a number, no two words share one,
// every number spells its word back, and each word's record holds its data.
// --verifie-pas N checks only every Nth word of the list (the count and the
// sizes are still checked in full).

#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"
#include "tools/OptionsOutil.h"

namespace {

// Output goes to stderr in every case, help included; the callers choose the exit status.
void Usage()
{
    std::fputs("usage : compile_mots [options] <liste de mots> <fichier automate>\n"
               "  --parents           chaque noeud porte ses liens vers ses parents\n"
               "  --donnees           écrit un bloc de données par mot, même sans données\n"
               "  --sans-donnees      n'écrit pas de bloc de données par mot\n"
               "  --mots-par-bloc N   taille des blocs de mots compilés en parallèle\n"
               "  --latin1            la liste est en ISO-8859-1, non en UTF-8\n"
               "  --verifie           relit le fichier écrit et y vérifie chaque mot de la liste\n"
               "  --verifie-pas N     ne vérifie qu'un mot sur N (implique --verifie)\n",
               stderr);
}

// ISO-8859-1 maps each byte to the code point of the same value.
QByteArray Latin1EnUtf8(QByteArray const &octets)
{
    QByteArray utf8;
    // The extra eighth is only a first estimate: each byte from 0x80 up becomes two, and the array
    // still grows if there are more of them than that.
    utf8.reserve(octets.size() + octets.size() / 8);
    for (char c : octets) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and pass the ASCII
        // test below, hence the unsigned copy.
        auto const u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            utf8.append(c);
        } else {
            // Two bytes are enough up to 0xFF: the lead byte carries the top two bits, the next
            // one the low six. For example 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8.append(static_cast<char>(0xC0 | (u >> 6)));
            utf8.append(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return utf8;
}

// Used to put the list's UTF-16 words into the fault messages.
std::string EnUtf8(std::u16string_view mot)
{
    return QString::fromUtf16(mot.data(), static_cast<qsizetype>(mot.size())).toUtf8().toStdString();
}

// Reads the written file back and checks it against the list; prints the first
// faults found and returns false if there is any.
bool Verifie(QString const &chemin, qint64 tailleFichier, nbk::ListeMotsTexte const &liste, bool avecDonnees,
             nbk::CompilateurAutomateAcycliqueMin const &compilateur, uint64_t pas)
{
    using nbk::AutomateAcycliqueMin;
    using nbk::ChaineN;
    uint64_t erreurs = 0;
    // Every fault is counted but only the first 20 are printed, so a badly broken file does not
    // flood the terminal; the total is given at the end.
    auto faute = [&erreurs](std::string const &message) {
        if (++erreurs <= 20)
            std::fprintf(stderr, "compile_mots : vérification : %s\n", message.c_str());
    };

    AutomateAcycliqueMin const lecteur{UniChemin(chemin)};
    nbk::ListeT<ChaineN> const mots = liste.DonneMots();
    // Word numbers must run from 0 to n - 1, which leaves n itself free to mean "not found" below.
    uint64_t const n = mots.Taille();
    if (lecteur.NombreDeFormes() != n)
        faute("le fichier compte " + std::to_string(lecteur.NombreDeFormes()) + " mots, la liste " +
              std::to_string(n));
    std::unique_ptr<nbk::DonneesIndexeesParNo> donnees;
    uint64_t taille = lecteur.DonneTailleTotal();
    if (avecDonnees) {
        // The data block starts right where the automaton ends, so the automaton's total size
        // serves as its offset in the same file.
        donnees = std::make_unique<nbk::DonneesIndexeesParNo>(UniChemin(chemin), lecteur.DonneTailleTotal());
        if (donnees->DonneNombreInfo() != n)
            faute("le bloc de données compte " + std::to_string(donnees->DonneNombreInfo()) + " enregistrements, la liste " +
                  std::to_string(n) + " mots");
        taille += donnees->DonneTailleTotal();
    }
    // The parts must account for every byte: the automaton alone, or the automaton plus the data
    // block. Missing or trailing bytes show up here.
    if (taille != static_cast<uint64_t>(tailleFichier))
        faute("le fichier a " + std::to_string(tailleFichier) + " octets, ses parties en comptent " +
              std::to_string(taille));
    // The word checks rely on n for their table and their bounds, so they run only once the counts
    // and sizes agree.
    if (erreurs)
        return false;

    // Indexed by word number, not by place in the list: a number met twice means that two words
    // share it.
    std::vector<bool> vu(n, false);
    AutomateAcycliqueMin::ListeFormes formes;
    AutomateAcycliqueMin::_Forme relue;
    uint64_t verifies = 0;
    // The step must be at least 1 or the loop would not advance; main refuses 0. With n = 10 and a
    // step of 3, the words at 0, 3, 6 and 9 are checked.
    for (uint64_t i = 0; i < n; i += pas) {
        ChaineN const &mot = mots[i];
        std::u16string_view const texte = mot.Prete();
        uint64_t no = n;
        if (texte.size() <= AutomateAcycliqueMin::kLongueurMaxMotCherche) {
            formes.clear();
            lecteur.FormesPour(mot, formes);
            // The lookup can hand back several forms, so only one spelled exactly like the list's
            // word gives its number.
            for (auto const &f : formes)
                if (f.forme.Prete() == texte)
                    no = f.no;
            if (no == n) {
                faute("« " + EnUtf8(texte) + " » est introuvable");
                continue;
            }
        } else {
            // Too long to be looked up: its number comes from the compiler, and
            // the reader must still spell it back.
            no = compilateur.NoPourMot(mot);
        }
        // The range test has to come first, since it keeps vu[no] within the table. When the step
        // is above 1, a shared number is noticed only if both of its words are among those
        // checked.
        if (no >= n || vu[no]) {
            faute("« " + EnUtf8(texte) + " » a le numéro " + std::to_string(no) +
                  (no >= n ? ", hors de la liste" : ", déjà donné à un autre mot"));
            continue;
        }
        vu[no] = true;
        // This is the reverse direction: the number alone must lead back to the same spelling.
        if (!lecteur.FormePourNo(static_cast<uint32_t>(no), relue) || relue.forme.Prete() != texte) {
            faute("le numéro " + std::to_string(no) + " de « " + EnUtf8(texte) + " » donne « " +
                  EnUtf8(relue.forme.Prete()) + " »");
            continue;
        }
        if (donnees) {
            uint32_t nb = 0;
            auto tampon = donnees->PositionnePourNo(static_cast<int>(no), nb);
            std::vector<uint64_t> const &attendues = liste.DonneesDe(mot);
            // The counts are compared first, so the loop never indexes past the end of the
            // expected numbers; it stops at the first difference.
            bool egal = nb == attendues.size();
            for (uint32_t k = 0; egal && k < nb; ++k) {
                uint32_t v = 0;
                // Each call reads the next number from the buffer, so the calls must follow the
                // order of the list's numbers.
                nbk::DonneesIndexeesParNo::ProchainInfo(*tampon, v);
                // The reader hands out the low 32 bits of each number.
                egal = v == static_cast<uint32_t>(attendues[k]);
            }
            if (!egal)
                faute("les données de « " + EnUtf8(texte) + " » (numéro " + std::to_string(no) +
                      ") diffèrent de la liste");
        }
        // A word whose data differ is counted too, but the figure is printed only when there was
        // no fault at all.
        ++verifies;
    }
    // The first number past the end must be refused. This is checked whatever the step, and for an
    // empty list it tests number 0.
    if (lecteur.FormePourNo(static_cast<uint32_t>(n), relue))
        faute("le numéro " + std::to_string(n) + " donne un mot alors que la liste n'en compte que " +
              std::to_string(n));
    if (erreurs > 20)
        std::fprintf(stderr, "compile_mots : vérification : %llu fautes en tout\n",
                     static_cast<unsigned long long>(erreurs));
    // With a step above 1 the first figure is the smaller one: 4 out of 10 for a step of 3.
    if (erreurs == 0)
        std::printf("vérifié : %llu mots sur %llu relus avec leur numéro\n",
                    static_cast<unsigned long long>(verifies), static_cast<unsigned long long>(n));
    return erreurs == 0;
}

} // namespace

// Exit status: 0 on success or when help is asked for, 1 when reading, compiling, writing or
// checking fails, 2 for a bad command line.
int main(int argc, char **argv)
{
    uint64_t options = 0;
    uint64_t motsParBloc = nbk::CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut;
    int donnees = 0; // 0: when the list has some, 1: always, -1: never
    bool latin1 = false;
    bool verifie = false;
    uint64_t pas = 1;
    std::string entree, sortie;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "parents")) {
            options |= nbk::CompilateurAutomateAcycliqueMin::InclureNoeudsParents;
        } else if (EstOption(a, "donnees")) {
            donnees = 1;
        } else if (EstOption(a, "sans-donnees")) {
            donnees = -1;
        } else if (EstOption(a, "mots-par-bloc") && i + 1 < argc) {
            if (!LisEntier(argv[++i], motsParBloc)) {
                Usage();
                return 2;
            }
        } else if (EstOption(a, "latin1")) {
            latin1 = true;
        } else if (EstOption(a, "verifie")) {
            verifie = true;
        } else if (EstOption(a, "verifie-pas") && i + 1 < argc) {
            // Zero is refused because Verifie advances through the list by this step.
            if (!LisEntier(argv[++i], pas) || pas == 0) {
                Usage();
                return 2;
            }
            verifie = true;
        } else if (EstOption(a, "h") || EstOption(a, "help") || (a.size() > 1 && a[0] == '-')) {
            // An option that needs a value but comes last also ends here, as its own branch
            // requires a following argument. A lone "-" does not: it is taken as a path.
            Usage();
            return a == "-h" || a == "--help" ? 0 : 2;
        } else if (entree.empty()) {
            entree = a;
        } else if (sortie.empty()) {
            sortie = a;
        } else {
            Usage();
            return 2;
        }
    }
    if (entree.empty() || sortie.empty()) {
        Usage();
        return 2;
    }

    try {
        QFile fichier(QString::fromLocal8Bit(entree.c_str()));
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "compile_mots : impossible de lire %s\n", entree.c_str());
            return 1;
        }
        QByteArray texte = fichier.readAll();
        // Converted before parsing, so that the list reader receives UTF-8 in both cases.
        if (latin1)
            texte = Latin1EnUtf8(texte);
        nbk::ListeMotsTexte liste;
        liste.Lis(texte.constData(), static_cast<uint64_t>(texte.size()));

        auto const debut = std::chrono::steady_clock::now();
        nbk::CompilateurAutomateAcycliqueMin compilateur(liste.DonneMots(), options, motsParBloc);
        nbk::SerialiseurListeNombres serialiseur(liste);
        // The same value decides whether the block is written and whether Verifie expects one, so
        // the two must not be computed apart. With the default 0, a list without numbers gets no
        // block; with 1 it gets one all the same.
        bool const avecDonnees = donnees > 0 || (donnees == 0 && liste.AvecDonnees());
        nbk::TamponMemoire tampon(1 << 20);
        compilateur.FormeCompactay(tampon, avecDonnees ? &serialiseur : nullptr);
        // The time covers compiling and serialising in memory, not reading the list or writing the
        // file.
        double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // or short write leaves any earlier file as it was.
        QSaveFile resultat(QString::fromLocal8Bit(sortie.c_str()));
        if (!resultat.open(QIODevice::WriteOnly) ||
            resultat.write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                           static_cast<qint64>(tampon.Taille())) != static_cast<qint64>(tampon.Taille()) ||
            !resultat.commit()) {
            std::fprintf(stderr, "compile_mots : impossible d'écrire %s\n", sortie.c_str());
            return 1;
        }
        // The size includes the data block, if any, and so does the ratio; an empty list prints
        // 0.00 instead of dividing by zero.
        std::printf("%llu mots, %llu octets (%.2f octets par mot), %.3f s\n",
                    static_cast<unsigned long long>(compilateur.DonneNbMots()),
                    static_cast<unsigned long long>(tampon.Taille()),
                    compilateur.DonneNbMots() ? static_cast<double>(tampon.Taille()) /
                                                    static_cast<double>(compilateur.DonneNbMots())
                                              : 0.0,
                    secondes);
        // This must come after the commit, because Verifie opens the file again by its path. A
        // failed check changes the exit status but leaves the written file in place.
        if (verifie && !Verifie(QString::fromLocal8Bit(sortie.c_str()), static_cast<qint64>(tampon.Taille()), liste,
                                avecDonnees, compilateur, pas))
            return 1;
        return 0;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "compile_mots : %s\n", QString(e.MessageComplet()).toUtf8().constData());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "compile_mots : %s\n", e.what());
    }
    // Reached only from the two handlers: every path through the try block returns by itself.
    return 1;
}
