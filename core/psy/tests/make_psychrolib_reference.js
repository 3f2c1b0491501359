#!/usr/bin/env node
// Writes data/psychrolib-reference.csv: moist-air states computed with PsychroLib (the npm
// package "psychrolib", an independent implementation of the ASHRAE Handbook—Fundamentals
// 2017 SI equations with ideal-gas saturation, MIT licence, D. Meyer and D. Thevenard).
// The library is installed into a temporary folder by this script only; the tests read the
// committed CSV and need no Node.
//
// Run: node core/psy/tests/make_psychrolib_reference.js
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const version = '1.1.1';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'psychrolib-'));
try {
  execFileSync('npm', ['install', '--silent', '--no-audit', '--no-fund', '--prefix', work, `psychrolib@${version}`],
               { stdio: 'inherit' });
  const psy = require(path.join(work, 'node_modules', 'psychrolib'));
  psy.SetUnitSystem(psy.SI);

  const fmt = (x) => Number(x).toPrecision(12);
  const lines = [
    `# PsychroLib ${version} (npm psychrolib), SI. p kPa, t degC, W kg/kg, pv kPa, h kJ/kg dry air, v m3/kg dry air, rho kg/m3 moist air`,
    'p_kPa,db,rh,W,wb,dew,pv_kPa,h,v,rho',
  ];
  for (const p of [101.325, 90, 80, 70]) {
    for (let db = -40; db <= 60; db += 10) {
      for (const rh of [0.05, 0.25, 0.5, 0.75, 1.0]) {
        const pa = p * 1000;
        const [w, wb, dew, pv, h, v] = psy.CalcPsychrometricsFromRelHum(db, rh, pa);
        const rho = psy.GetMoistAirDensity(db, w, pa);
        lines.push([p, db, rh, w, wb, dew, pv / 1000, h / 1000, v, rho].map(fmt).join(','));
      }
    }
  }
  const out = path.join(__dirname, 'data', 'psychrolib-reference.csv');
  fs.writeFileSync(out, lines.join('\n') + '\n');
  console.log(`wrote ${lines.length - 2} states to ${out}`);
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
