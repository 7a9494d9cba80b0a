// Offline play: keeps one build of the site in a cache named after that build, so a new build
// never mixes with the files of an old one. The page asks for the build's files under
// "?v=<build>"; those never change and come from the cache first. The page itself comes from the
// network while there is one (so a new build is seen), else from the cache.
'use strict';

var BUILD = '__HF_BUILD__';
var CACHE = 'holdfire-' + BUILD;
var PAGE = 'index.html';
var FILES = [
  PAGE,
  'holdfire.js?v=' + BUILD,
  'holdfire.wasm?v=' + BUILD,
  'holdfire.data?v=' + BUILD,
  'manifest.webmanifest',
  'icon.svg',
  'icon-192.png',
  'icon-512.png'
];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // The versioned names are this build's own, so a copy the browser already holds (the first
    // visit's download) is the right one; the page is always asked for afresh.
    return Promise.all(FILES.map(function(file) {
      var request = new Request(file, { cache: file === PAGE ? 'no-cache' : 'force-cache' });
      return fetch(request).then(function(response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return cache.put(file, response);
      });
    }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('holdfire-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function() {
      return caches.open(CACHE).then(function(cache) { return cache.match(PAGE); }).then(function(page) {
        return page || Response.error();
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request).then(function(hit) { return hit || fetch(request); });
  }));
});
