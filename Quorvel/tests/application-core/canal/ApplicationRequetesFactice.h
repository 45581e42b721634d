#pragma once

// A recording application for the requests' tests and the fuzz harness: every
// entry point appends one line to the journal ("LanceOutil 2 17 mot 1"), the
// state the automation object reads is set by the test, and a test can hook
// an action into a command (to make a nested call, or change the readiness in
// the middle of a drain).

#include <functional>
#include <stdexcept>
#include <string>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "Quorvel/application/ApplicationPourRequetes.h"

namespace essais_canal {

class ApplicationRequetesFactice : public ApplicationPourRequetes {
public:
    QStringList journal;
    bool enFermeture = false;
    bool prete = true;
    bool silencieux = true;
    bool aucuneFenetreVisible = false;
    // TraiteOptionsAvantDemarrage answers true for these words (help, version).
    QStringList motsAvantDemarrage{QStringLiteral("-h"), QStringLiteral("-v")};
    // Whether the e-mail check recognises "VigimelAnalyseTexte".
    bool vigimelConnu = true;
    // Run inside LanceOutil, after its line (nested calls, readiness changes).
    std::function<void()> pendantLanceOutil;

    bool EnFermeture() const override { return enFermeture; }
    // How many times the automation object asked whether it is ready.
    mutable int consultationsPrete = 0;
    bool EstPrete() const override
    {
        ++consultationsPrete;
        return prete;
    }
    void RedemarreMinuterieFermetureTerminal() override { journal << QStringLiteral("Minuterie"); }
    void MetsModeSilencieux(bool s) override
    {
        silencieux = s;
        journal << QStringLiteral("Silencieux %1").arg(s ? 1 : 0);
    }
    UniChaine ExecuteRequeteCorrecteurSimple(nlohmann::json &) override
    {
        journal << QStringLiteral("CorrecteurSimple");
        return UniChaine(u"{\"correcteur\":true}");
    }
    bool TraiteRequeteVigimel(nlohmann::json &requete) override
    {
        journal << QStringLiteral("Vigimel");
        if (!vigimelConnu || requete.value("message", std::string()) != "VigimelAnalyseTexte")
            return false;
        requete["_dib29"] = true;
        return true;
    }
    void AfficheAlerteSansParent(UniChaine const &message, UniChaine const &explication) override
    {
        journal << QStringLiteral("Alerte %1|%2").arg(static_cast<QString>(message), static_cast<QString>(explication));
    }
    void FermeCorrecteurDocument(UniChaine const &id) override
    {
        journal << QStringLiteral("FermeCorrecteur %1").arg(static_cast<QString>(id));
        if (id == UniChaine(u"leve"))
            throw std::runtime_error("fermeture impossible");
    }
    void NouveauDocumentInterne() override { journal << QStringLiteral("NouveauDocument"); }
    void MontreFenAPropos() override { journal << QStringLiteral("APropos"); }
    void OuvrePreferencesSurPage(int section) override { journal << QStringLiteral("Preferences %1").arg(section); }
    void MontreDictionnairePersonnel(QString const &nom) override { journal << QStringLiteral("DicoPerso %1").arg(nom); }
    void LanceOutil(QorvDefs::eTypeModule module, uint32_t ouvrage, UniChaine const &mot, eLangue langue) override
    {
        journal << QStringLiteral("LanceOutil %1 %2 %3 %4")
                       .arg(static_cast<int>(module))
                       .arg(ouvrage)
                       .arg(static_cast<QString>(mot))
                       .arg(static_cast<int>(langue));
        if (pendantLanceOutil)
            pendantLanceOutil();
    }
    bool DemandeFermeture(bool silencieux_, bool fermeEditeurs) override
    {
        journal << QStringLiteral("DemandeFermeture %1 %2").arg(silencieux_ ? 1 : 0).arg(fermeEditeurs ? 1 : 0);
        return false;
    }
    bool AucuneFenetreVisible() const override { return aucuneFenetreVisible; }
    void CacheFenetresModules() override
    {
        journal << QStringLiteral("Cache");
        aucuneFenetreVisible = true;
    }
    void MontreFenetresModules() override
    {
        journal << QStringLiteral("Montre");
        aucuneFenetreVisible = false;
    }
    void RafraichitMenuContextuel() override { journal << QStringLiteral("MenuContextuel"); }
    bool TraiteOptionsAvantDemarrage(QStringList &arguments) override
    {
        journal << QStringLiteral("AvantDemarrage %1").arg(arguments.join(QLatin1Char('|')));
        for (QString const &a : arguments.mid(1))
            if (motsAvantDemarrage.contains(a))
                return true;
        return false;
    }
    void ExecuteLigneCommande(QStringList const &arguments) override
    {
        journal << QStringLiteral("LigneCommande %1").arg(arguments.size());
    }

    // The journal without the lines every request writes.
    QStringList Effets() const
    {
        QStringList effets;
        for (QString const &ligne : journal)
            if (ligne != QLatin1String("Minuterie"))
                effets << ligne;
        return effets;
    }
};

} // namespace essais_canal
