#pragma once

// The doubles of the zone-record tests: a host zone that keeps its own text and
// logs what the record asks of it, an agent whose host answers are set by the
// test, and the paragraphs of the Debian reference (French and English) that
// the tests use as real texts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

#include <QFileInfo>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace soutien_zones {

// The paragraphs of a chapter of the installed Debian reference, as plain text
// ("fr" or "en"); empty when the package is missing.
inline QStringList ParagraphesReference(char const *langue, int chapitre = 1)
{
    QFile f(QStringLiteral("/usr/share/debian-reference/ch%1.%2.html")
                .arg(chapitre, 2, 10, QLatin1Char('0'))
                .arg(QLatin1String(langue)));
    QStringList r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QString const html = QString::fromUtf8(f.readAll());
    static QRegularExpression const paragraphe(QStringLiteral("<p>(.*?)</p>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    for (auto it = paragraphe.globalMatch(html); it.hasNext();) {
        QString texte = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText().simplified();
        if (texte.size() > 120 && texte.count(QLatin1Char('.')) >= 2)
            r << texte;
    }
    return r;
}

// The raw HTML of a chapter (an HTML zone as a web mail would give it).
inline QString HtmlReference(char const *langue, int chapitre = 1)
{
    QFile f(QStringLiteral("/usr/share/debian-reference/ch%1.%2.html")
                .arg(chapitre, 2, 10, QLatin1Char('0'))
                .arg(QLatin1String(langue)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A host zone: its own copy of the text, its selection, and a log of the
// requests. The write-back applies an edit to the copy when the context still
// matches, as a host does.
class ZoneHote : public InterfaceQuorvelZoneDeTexte {
public:
    struct Appel {
        std::string quoi;
        int debut, fin;
        std::u16string texte, contexte;
        int debutContexte, finContexte;
        bool plusieurs;
    };

    ZoneHote(std::u16string texteDonne, int debut, int fin, bool sujet = false)
        : texte(std::move(texteDonne)), debutSelection(debut), finSelection(fin), sujet(sujet)
    {
    }

    int32_t DonneDebutSelection() const override { return debutSelection; }
    int32_t DonneFinSelection() const override { return finSelection; }
    UniChaine DonneIdentifiant() const override { return UniChaine(u"corps"); }
    TexteZone DonneTexteAvecAttributs() const override { return TexteZone(nbk::ChaineN(std::u16string_view(texte))); }
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.size()); }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    bool EstSujetCourriel() const override { return sujet; }
    void SelectionneIntervalle(int debut, int fin) override { appels.push_back({"selection", debut, fin, {}, {}, 0, 0, false}); }
    bool AppliqueCorrection(int debut, int fin, int longueur, UniChaine const &contexte, int dc, int fc,
                            bool plusieurs) override
    {
        appels.push_back({"saisie", debut, fin, std::u16string(static_cast<std::size_t>(longueur), u'?'),
                          contexte.Texte(), dc, fc, plusieurs});
        return reponse;
    }
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveau, UniChaine const &contexte, int dc, int fc,
                             bool plusieurs) override
    {
        appels.push_back({"correction", debut, fin, nouveau.Texte(), contexte.Texte(),
                          dc, fc, plusieurs});
        if (refus)
            refus();
        if (!reponse)
            return false;
        // A host applies the edit only where its text still holds the context.
        if (dc < 0 || fc > static_cast<int>(texte.size()) ||
            texte.substr(static_cast<std::size_t>(dc), static_cast<std::size_t>(fc - dc)) != contexte.Texte())
            return false;
        texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), nouveau.Texte());
        return true;
    }

    std::u16string texte;
    int debutSelection, finSelection;
    bool sujet;
    bool reponse = true;
    std::function<void()> refus;
    std::vector<Appel> appels;
};

// An agent that answers the host's minimum comparison length and its mail flag.
class AgentEssai : public InterfaceQuorvelAgentTexteur {
public:
    AgentEssai(int lgMin = 5, bool courriel = false)
        : InterfaceTexteur(UniChaine()), InterfaceAgentTexteur(UniChaine()), InterfaceQuorvelAgentTexteur(UniChaine()),
          lgMin(lgMin), courriel(courriel)
    {
    }
    int DonneLgMinPropositionComparaison() override { return lgMin; }
    bool CapaciteTexteur2() override { return courriel; }

    int lgMin;
    bool courriel;
};

inline std::unique_ptr<AgentTexteur> NouveauProprietaire(int lgMin = 5, bool courriel = false, int format = 0)
{
    auto r = std::make_unique<AgentTexteur>(std::make_unique<AgentEssai>(lgMin, courriel));
    if (format != 0)
        r->MetsFormatTexteDocument(0, format);
    return r;
}

// The engine on the staged French and English modules and a corrector
// controller on it, for a test suite (started in SetUpTestSuite, stopped in
// TearDownTestSuite).
struct MoteurZones {
    static void Demarre()
    {
        QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        contexte = libparlance::AlloueContextePerso();
        InitLocaleLibparlance(*contexte->DonneContexteLocalisation());
        code = libparlance::InitLib(*contexte, typPlateformeLinux, 2 | 4, true, &erreurs, true, false, false);
        if (code == libparlance::kChargementReussi)
            ctrl.reset(CtrlCorr::CreeInstance(*contexte, nullptr, eLangue::Invalide, &erreurs));
    }
    static void Arrete()
    {
        ctrl.reset();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::FinaliseLib();
        contexte.reset();
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    }
    static bool Pret() { return code == libparlance::kChargementReussi && ctrl != nullptr; }

    static inline std::unique_ptr<ContextePerso> contexte;
    static inline std::unique_ptr<CtrlCorr> ctrl;
    static inline libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    static inline libparlance::TableErreursChargement erreurs;
};

inline std::u16string U16(QString const &s) { return s.toStdU16String(); }
inline std::u16string U16(nbk::ChaineN const &s) { return std::u16string(s.Prete()); }

} // namespace soutien_zones
