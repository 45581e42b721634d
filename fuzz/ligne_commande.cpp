// The main program's command line from any argument list: the words that act
// before start-up, then the parse. The bytes are cut into arguments at each NUL
// (each read as UTF-8, ill-formed sequences replaced); whether an argument names
// a file or a folder comes from its last character ("f" or "/"), so that the
// harness never touches the disk. The parse either answers true without a
// message, or false with exactly one; its record then holds one text source at
// most, and a second parse of the same list gives the same record. Seeded with
// the command lines of the tests and of the usage text.

#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

#include "Quorvel/application/GestionLigneCommandes.h"
#include "fuzz/GraineFuzz.h"

// The parse's texts without the program's catalogues.
UniChaine TraduisTexteLigneCommandes(char const *francais)
{
    return UniChaine(QString::fromUtf8(francais));
}

UniChaine TraduisTexteLigneCommandes(char const *francais, QString const &valeur)
{
    return UniChaine(QString::fromUtf8(francais).replace(QStringLiteral("{1}"), valeur));
}

namespace {

class LigneCommandesFuzz : public GestionLigneCommandes {
public:
    void ExecuteLigneCommande(QStringList const &) override {}
    bool TraiteOptionsAvantDemarrage(QStringList &) override { return false; }
    void LanceOutilParConnecteur(ParametresLigneCommande &) override {}
    UniChaine DonneTexteUtilisation() override { return UniChaine(u"utilisation"); }
};

int gAlertesFuzz = 0;

struct MiseEnPlaceFuzz {
    MiseEnPlaceFuzz()
    {
        GestionLigneCommandes::MetsAfficheur([](int, UniChaine const &, UniChaine const &) { ++gAlertesFuzz; });
        GestionLigneCommandes::MetsTesteurChemin([](QString const &chemin) {
            if (chemin.endsWith(u'f'))
                return GestionLigneCommandes::eNatureChemin::Fichier;
            if (chemin.endsWith(u'/') && chemin.size() > 1)
                return GestionLigneCommandes::eNatureChemin::Dossier;
            return GestionLigneCommandes::eNatureChemin::Absent;
        });
    }
};

QString ResumeFuzz(GestionLigneCommandes::ParametresLigneCommande const &p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(static_cast<int>(p.outil))
        .arg(p.ouvrage)
        .arg(p.guide)
        .arg(static_cast<int>(p.langue))
        .arg(p.chaine, p.fichiers.join(QChar(0)), p.dossiers.join(QChar(0)))
        .arg(p.quitter)
        .arg(p.pressePapier);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    auto ligne = [](std::initializer_list<char const *> mots) {
        std::string octets = "/usr/bin/Quorvel";
        for (char const *m : mots) {
            octets.push_back('\0');
            octets += m;
        }
        return octets;
    };
    return {
        ligne({}),
        ligne({"-a"}),
        ligne({"/HELP"}),
        ligne({"-v"}),
        ligne({"-Desinstallation", "-PasVerificationInstallationCopie", "-c", "mot"}),
        ligne({"-activex", "-embedding"}),
        ligne({"-c", "deux mots", "-o", "Correcteur"}),
        ligne({"-o", "D_Synonymes", "-l", "fr"}),
        ligne({"/g", "-o", "G_Style"}),
        ligne({"-f", "a.txtf", "b.txtf", "/dossier/"}),
        ligne({"-p", "-q", "-silence", "-j", "-apropos"}),
        ligne({"-TestDePerformance", "x", "-FichierSortie", "y"}),
        ligne({"-o", "Éditeur", "-dir"}),
        ligne({"", "-", "--", "/"}),
        ligne({"-l"}),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    static MiseEnPlaceFuzz const miseEnPlace;
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    QStringList arguments;
    std::size_t debut = 0;
    while (debut <= octets.size()) {
        std::size_t const fin = octets.find('\0', debut);
        std::string_view const morceau = octets.substr(debut, fin == std::string_view::npos ? std::string_view::npos
                                                                                             : fin - debut);
        arguments << QString::fromUtf8(morceau.data(), static_cast<qsizetype>(morceau.size()));
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    if (arguments.size() > 256)
        return 0;

    // The words before start-up: the program path stays first, the list only shrinks.
    for (bool apresDemarrage : {false, true}) {
        QStringList liste = arguments;
        GestionLigneCommandes::ResultatPreExamen const r =
            GestionLigneCommandes::PreExamineArguments(liste, apresDemarrage);
        if (liste.size() > arguments.size() || (!arguments.isEmpty() && liste.first() != arguments.first()))
            __builtin_trap();
        if (r.desinstallation && !r.sansVerificationCopie)
            __builtin_trap();
        if (!apresDemarrage && r.arret == GestionLigneCommandes::eMotAvantDemarrage::ActiveX)
            __builtin_trap();
    }

    LigneCommandesFuzz objet;
    GestionLigneCommandes::ParametresLigneCommande premier;
    gAlertesFuzz = 0;
    bool const lu = objet.AnalyseLigneCommande(arguments, premier);
    if (gAlertesFuzz != (lu ? 0 : 1))
        __builtin_trap();
    if (!lu)
        return 0;
    int const sources = (premier.chaine.isEmpty() ? 0 : 1) + (premier.fichiersDonnes ? 1 : 0) +
                        (premier.dossierDonne ? 1 : 0) + (premier.pressePapier ? 1 : 0);
    if (sources > 1)
        __builtin_trap();
    switch (static_cast<int>(premier.outil)) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10:
        break;
    default:
        __builtin_trap();
    }
    GestionLigneCommandes::ParametresLigneCommande second;
    if (!objet.AnalyseLigneCommande(arguments, second) || ResumeFuzz(premier) != ResumeFuzz(second))
        __builtin_trap();
    return 0;
}
