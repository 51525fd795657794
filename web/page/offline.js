// Installs the site's service worker (sw.js), which keeps this version of the site for play
// without a network. Each page of the site loads this.
'use strict';

(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // After the page's own files, so the worker's downloads do not hold back its start.
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('The page cannot be kept for offline play: ' + error.message);
    });
  });
})();
