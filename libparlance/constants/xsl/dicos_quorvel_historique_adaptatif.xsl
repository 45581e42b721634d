<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the history and etymology articles.

  The page, its header, marks, highlights, links and note zone are those of
  dicos_quorvel_commun.xsl; the etymology body that the article embeds is
  written by dicos_quorvel_etymologie.xsl. This sheet writes the remark, the
  etymological family (groups, etymons with their languages, direct parents with
  their derivations and words, the headword marked, the summaries) and the
  evolution of the written forms with the dated citations. Each word links to its
  article; each etymon carries its index for its bubble.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:include href="dicos_quorvel_etymologie.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos historique'"/>
      <xsl:with-param name="script" select="'historique.js'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The page's word, which the etymon bubbles ask about. -->
  <xsl:template match="contexteFenetre">
    <span id="contexteHistorique" class="cachee" data-fragment="{@fragment}"
          data-langue="{/dicos/contenant/@xml:lang}"/>
  </xsl:template>
  <xsl:template match="historique">
    <div class="historique"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="remarque_etymologique">
    <div class="remarque_etymologique"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="remarque_etymologique/paragraphe">
    <p><xsl:apply-templates/></p>
  </xsl:template>

  <!-- ===== The family ===== -->

  <xsl:template match="freres_etymologiques">
    <div class="freres_etymologiques"><xsl:apply-templates select="groupe_etymologique"/></div>
  </xsl:template>

  <xsl:template match="groupe_etymologique">
    <div class="groupe_etymologique">
      <xsl:apply-templates select="parrain"/>
      <xsl:apply-templates select="les_resumes_histo"/>
    </div>
  </xsl:template>

  <xsl:template match="groupe_etymologique/parrain">
    <div class="parrain {@type}">
      <xsl:apply-templates select="sous_parrains"/>
      <xsl:if test="les_derivations/derivation">
        <ul class="derivations"><xsl:apply-templates select="les_derivations/derivation"/></ul>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="sous_parrains">
    <span class="etymons">
      <xsl:for-each select="sous_parrain">
        <xsl:if test="position() &gt; 1">
          <xsl:value-of select="concat(' ', ../@type_separation, ' ')"/>
        </xsl:if>
        <xsl:apply-templates select="."/>
      </xsl:for-each>
    </span>
  </xsl:template>

  <xsl:template match="sous_parrain">
    <span class="etymon">
      <xsl:if test="@est_affixe = '1'"><xsl:attribute name="class">etymon affixe</xsl:attribute></xsl:if>
      <!-- The etymon's text opens its bubble (historique.js); its language link
           stays a link. -->
      <span class="texte_etymon">
        <xsl:if test="string(number(@id)) != 'NaN'">
          <xsl:attribute name="data-index-etymon"><xsl:value-of select="number(@id)"/></xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="texte_sous_etym/node()"/>
      </span>
      <xsl:apply-templates select="langue_sous_parrain"/>
    </span>
  </xsl:template>

  <xsl:template match="langue_sous_parrain">
    <xsl:text> </xsl:text>
    <a class="langue_etymon">
      <xsl:call-template name="qv-lien-guide">
        <xsl:with-param name="langue" select="@langueGuide"/>
        <xsl:with-param name="article" select="@idArticle"/>
      </xsl:call-template>
      <xsl:value-of select="@langue"/>
    </a>
  </xsl:template>

  <!-- A word of the family: its link to its article, the headword marked. -->
  <xsl:template name="qv-mot-famille">
    <xsl:param name="classe"/>
    <a class="{$classe}">
      <xsl:if test="@mot = 'vrai'"><xsl:attribute name="class"><xsl:value-of select="concat($classe, ' vedette')"/></xsl:attribute></xsl:if>
      <xsl:for-each select="fragments/fragment[1]">
        <xsl:attribute name="href">
          <xsl:text>qorvdico:?action=mot&amp;fragment=</xsl:text>
          <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(.)"/></xsl:call-template>
          <xsl:text>&amp;idMot=</xsl:text>
          <xsl:call-template name="qv-encode-valeur"><xsl:with-param name="t" select="string(../../idmots/idmot[1])"/></xsl:call-template>
          <xsl:text>&amp;idMotFlexion=</xsl:text>
          <xsl:call-template name="qv-encode-valeur">
            <xsl:with-param name="t" select="string(../../idmotsflexions/idmotflexion[1])"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:value-of select="@f_canon"/>
    </a>
    <xsl:if test="string(@categorie) != ''">
      <span class="categorie"><xsl:value-of select="concat(' (', @categorie, ')')"/></span>
    </xsl:if>
  </xsl:template>

  <xsl:template match="les_derivations/derivation">
    <li class="derivation">
      <a class="mot_famille">
        <xsl:if test="@mot = 'vrai'"><xsl:attribute name="class">mot_famille vedette</xsl:attribute></xsl:if>
        <xsl:call-template name="qv-lien-mot"/>
        <xsl:value-of select="@f_canon"/>
      </a>
      <xsl:if test="dr_les_mots_simples/dr_mot_simple">
        <ul class="mots_simples"><xsl:apply-templates select="dr_les_mots_simples/dr_mot_simple"/></ul>
      </xsl:if>
    </li>
  </xsl:template>

  <xsl:template match="dr_les_mots_simples/dr_mot_simple">
    <li class="mot_simple">
      <xsl:call-template name="qv-mot-famille"><xsl:with-param name="classe" select="'mot_famille'"/></xsl:call-template>
      <xsl:if test="dr_mots_simples_niveau_inf/dr_mot_simple_niveau_inf">
        <ul class="mots_niveau_inf">
          <xsl:for-each select="dr_mots_simples_niveau_inf/dr_mot_simple_niveau_inf">
            <li>
              <xsl:call-template name="qv-mot-famille"><xsl:with-param name="classe" select="'mot_famille'"/></xsl:call-template>
            </li>
          </xsl:for-each>
        </ul>
      </xsl:if>
    </li>
  </xsl:template>

  <xsl:template match="les_resumes_histo">
    <xsl:if test="resume_histo">
      <div class="resumes_histo"><xsl:apply-templates select="resume_histo"/></div>
    </xsl:if>
  </xsl:template>

  <xsl:template match="resume_histo">
    <p class="resume_histo">
      <xsl:for-each select="niveau_resume_histo">
        <xsl:if test="position() &gt; 1"> → </xsl:if>
        <xsl:choose>
          <xsl:when test="@indice = 'E'"><xsl:apply-templates select="sous_parrains"/></xsl:when>
          <xsl:otherwise>
            <xsl:for-each select="dr_mot_simple">
              <xsl:call-template name="qv-mot-famille"><xsl:with-param name="classe" select="'mot_resume'"/></xsl:call-template>
            </xsl:for-each>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:for-each>
    </p>
  </xsl:template>

  <!-- ===== Evolution and citations ===== -->

  <xsl:template match="evolution">
    <div class="evolution"><xsl:apply-templates select="periode"/></div>
  </xsl:template>

  <xsl:template match="periode">
    <p class="periode">
      <span class="siecles">
        <xsl:value-of select="@debut"/>
        <xsl:if test="string(@fin) != ''"><xsl:value-of select="concat(@sep, @fin)"/></xsl:if>
      </span>
      <xsl:text> </xsl:text>
      <xsl:for-each select="forme">
        <xsl:if test="position() &gt; 1">, </xsl:if>
        <xsl:apply-templates select="."/>
      </xsl:for-each>
    </p>
  </xsl:template>

  <xsl:template match="periode/forme | formes/forme">
    <span class="forme" data-forme="{number(@id)}">
      <xsl:if test="forme_incertaine"><xsl:attribute name="class">forme incertaine</xsl:attribute></xsl:if>
      <xsl:apply-templates select="text()"/>
      <xsl:if test="string(forme_deduite) != ''">
        <span class="forme_deduite"><xsl:value-of select="concat(' [', forme_deduite, ']')"/></span>
      </xsl:if>
    </span>
  </xsl:template>

  <xsl:template match="citations">
    <div class="citations"><xsl:apply-templates select="formes/siecles/siecle"/></div>
  </xsl:template>

  <xsl:template match="siecles/siecle">
    <div class="siecle">
      <h3 class="siecle"><xsl:value-of select="@no"/></h3>
      <xsl:apply-templates select="citation"/>
    </div>
  </xsl:template>

  <xsl:template match="siecle/citation">
    <blockquote class="citation">
      <p class="phrase"><xsl:apply-templates select="phrase/node()"/></p>
      <xsl:if test="auteur | oeuvre | url">
        <p class="source">
          <xsl:value-of select="auteur"/>
          <xsl:if test="auteur and oeuvre">, </xsl:if>
          <xsl:if test="oeuvre"><cite><xsl:value-of select="oeuvre"/></cite></xsl:if>
          <xsl:if test="url">
            <xsl:text> </xsl:text>
            <span class="lien_citation"><xsl:value-of select="url/@lien"/></span>
          </xsl:if>
        </p>
      </xsl:if>
    </blockquote>
  </xsl:template>

  <xsl:template match="phrase/vedette">
    <span class="forme_citee" data-forme="{number(@id)}"><xsl:apply-templates/></span>
  </xsl:template>

  <!-- ===== The etymon bubble ===== -->

  <xsl:template match="etymon_bulle">
    <div class="etymon_bulle">
      <p class="contenu_etymon_bulle"><xsl:apply-templates select="contenu_etymon_bulle/node()"/></p>
      <p class="etymon_bulle_def"><xsl:apply-templates select="etymon_bulle_def/node()"/></p>
    </div>
  </xsl:template>
</xsl:stylesheet>
