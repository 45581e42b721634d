<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the etymology body that the definitions and history sheets include
  (after dicos_quorvel_commun.xsl). Each record is a paragraph: its own words,
  then its etymons, each word with its language's introduction, its sense and
  its foreign inflection or decomposition, with the uncertainty markers.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">

  <xsl:template match="etymologie">
    <div class="etymologie">
      <xsl:if test="@nb"><span class="numero_etymologie"><xsl:value-of select="number(@nb)"/>. </span></xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="est_origine_inconnue">
    <span class="origine_inconnue">?</span>
  </xsl:template>

  <xsl:template match="etymologie/info">
    <span class="info_etymologie">
      <xsl:if test="@type"><xsl:attribute name="data-type"><xsl:value-of select="@type"/></xsl:attribute></xsl:if>
      <xsl:apply-templates/>
    </span>
  </xsl:template>

  <xsl:template match="etymons_incertains | fonds_primitif | etymons_influences | etymons_affixes">
    <span class="{local-name()}"/>
  </xsl:template>

  <xsl:template match="incertain">
    <span class="incertain">
      <xsl:choose>
        <xsl:when test="@maj">Peut-être </xsl:when>
        <xsl:otherwise>peut-être </xsl:otherwise>
      </xsl:choose>
    </span>
  </xsl:template>

  <xsl:template match="etymon">
    <span class="etymon"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="parrain">
    <span class="parrain"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="virgule">, </xsl:template>
  <xsl:template match="et"> et </xsl:template>
  <xsl:template match="ou"> ou </xsl:template>

  <!-- A language by its long introduction and name; the other forms are kept
       for the page scripts. -->
  <xsl:template match="etymon//langue | explication_etymon_etranger/langue">
    <span class="langue">
      <xsl:value-of select="long/@intro_longue"/>
      <xsl:choose>
        <xsl:when test="number(@idArticle) &gt; 0">
          <a>
            <xsl:call-template name="qv-lien-guide">
              <xsl:with-param name="langue" select="@langueGuide"/>
              <xsl:with-param name="article" select="@idArticle"/>
            </xsl:call-template>
            <xsl:apply-templates select="long/node()"/>
          </a>
        </xsl:when>
        <xsl:otherwise><xsl:apply-templates select="long/node()"/></xsl:otherwise>
      </xsl:choose>
      <xsl:text> </xsl:text>
    </span>
  </xsl:template>

  <xsl:template match="mot_etymologie">
    <xsl:choose>
      <xsl:when test="@fragment and string(@fragment) != ''">
        <a class="mot_etymologie">
          <xsl:call-template name="qv-lien-mot"/>
          <xsl:apply-templates select="node()[not(self::explication_etymon_etranger)]"/>
        </a>
      </xsl:when>
      <xsl:otherwise>
        <em class="mot_etymologie"><xsl:apply-templates select="node()[not(self::explication_etymon_etranger)]"/></em>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:apply-templates select="explication_etymon_etranger"/>
  </xsl:template>

  <xsl:template match="sens_etymologie">
    <span class="sens_etymologie"> « <xsl:apply-templates/> »</span>
  </xsl:template>

  <xsl:template match="signification_sens">
    <span class="signification_sens"> (<xsl:apply-templates/>)</span>
  </xsl:template>

  <xsl:template match="flexion_etrangere">
    <span class="flexion_etrangere">
      <xsl:text>, </xsl:text>
      <xsl:apply-templates select="intro_type_flexion/node()"/>
      <xsl:text> </xsl:text>
      <xsl:apply-templates select="type_flexion/node()"/>
      <xsl:text> </xsl:text>
      <em><xsl:apply-templates select="valeur_flexion/node()"/></em>
      <xsl:if test="traduction"> « <xsl:apply-templates select="traduction/node()"/> »</xsl:if>
    </span>
  </xsl:template>

  <xsl:template match="explication_etymon_etranger">
    <span class="explication_etymon_etranger">
      <xsl:text> (</xsl:text>
      <xsl:apply-templates select="langue"/>
      <xsl:apply-templates select="chaine_etrangere/node() | self::*[@type = 'abreviation']/text()"/>
      <xsl:if test="traduction"> « <xsl:apply-templates select="traduction/node()"/> »</xsl:if>
      <xsl:apply-templates select="incertain"/>
      <xsl:text>)</xsl:text>
    </span>
  </xsl:template>
</xsl:stylesheet>
