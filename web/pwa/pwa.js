// The page's part of the web app (index.html loads it before the game):
// the page holds still under the player's fingers, and the service worker
// (sw.js) is registered so the game opens offline once visited. Without a
// service worker (an old browser, a private window, plain http) the page
// simply loads from the network each time.
(function () {
  'use strict';

  // No pinch or double-tap zoom, the notch and home indicator reported as
  // insets (viewport-fit=cover); kept here too in case the page's own tag lacks them.
  var viewport = document.querySelector('meta[name="viewport"]');
  if (!viewport) {
    viewport = document.createElement('meta');
    viewport.name = 'viewport';
    document.head.appendChild(viewport);
  }
  viewport.content = 'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no, viewport-fit=cover';

  // The tab's icon is the app's (else the browser asks for a /favicon.ico
  // that the site does not have).
  if (!document.querySelector('link[rel~="icon"]')) {
    var icon = document.createElement('link');
    icon.rel = 'icon';
    icon.href = 'icons/icon-192.png';
    document.head.appendChild(icon);
  }

  // No scrolling, no pull-to-refresh or overscroll bounce, no text
  // selection, no long-press menu or callout, no tap highlight.
  var style = document.createElement('style');
  style.textContent =
    'html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; overscroll-behavior: none;' +
    ' touch-action: none; -webkit-user-select: none; user-select: none; -webkit-touch-callout: none;' +
    ' -webkit-tap-highlight-color: transparent; }' +
    ' body { position: fixed; inset: 0; }' +
    ' canvas { touch-action: none; outline: none; }';
  document.head.appendChild(style);
  var hold = function (e) {
    if (e.cancelable) e.preventDefault();
  };
  // touchmove is cancelled, never touchstart: the game still gets every
  // touch, and the first touch still counts as the gesture that lets sound start.
  document.addEventListener('touchmove', hold, { passive: false });
  document.addEventListener('gesturestart', hold, { passive: false });
  document.addEventListener('dblclick', hold, { passive: false });
  document.addEventListener('contextmenu', hold);
  document.addEventListener('selectstart', hold);
  window.addEventListener('wheel', function (e) {
    if (e.ctrlKey) hold(e);
  }, { passive: false });

  if (!('serviceWorker' in navigator)) return;
  var controlled = !!navigator.serviceWorker.controller;
  // A new build took over from the one this page came from: load the page
  // again so that every file is the new build's.
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (!controlled) {
      controlled = true;
      return;
    }
    window.location.reload();
  });
  window.addEventListener('load', function () {
    // Registering again does not look for a new build; update() does, on
    // every visit, rather than when the browser gets round to it.
    navigator.serviceWorker
      .register('sw.js')
      .then(function (registration) {
        if (controlled) return registration.update();
      })
      .catch(function (e) {
        console.warn('service worker: ' + e.message);
      });
  });
})();
