// The page's side of the web build: arguments from the page, saved progress in the browser's
// persistent storage, the log in the console.
var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  var dataDir = "/data";

  // A device with touch plays the phone game; a desktop browser keeps keyboard and mouse.
  // ?platform=desktop|android|iphone and ?seed=N choose for themselves.
  function platform(query) {
    var asked = query.get("platform");
    if (asked) return asked;
    var touch = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
    if (!touch) return "desktop";
    return /iPhone|iPad|iPod/.test(navigator.userAgent) ? "iphone" : "android";
  }

  var query = new URLSearchParams(location.search);
  Module.arguments = ["--data-dir", dataDir, "--assets", "/assets", "--platform", platform(query)];
  if (query.get("seed")) Module.arguments.push("--seed", query.get("seed"));

  // Writes of the store are copied into IndexedDB one sync at a time; a write made while a
  // sync runs gets a sync of its own after it.
  var syncing = false, again = false;
  Module.stripesSaved = 0;
  Module.stripesSyncing = function () { return syncing || again; };
  Module.stripesPersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("W Could not keep progress in browser storage: " + err);
      else Module.stripesSaved++;
      if (again) { again = false; Module.stripesPersist(); }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("stripes-data");
    FS.syncfs(true, function (err) {
      if (err) console.warn("W Could not read progress from browser storage: " + err);
      removeRunDependency("stripes-data");
    });
  });

  // A hidden page may never come back: keep what is there.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && typeof FS !== "undefined") Module.stripesPersist();
  });

  // Frames drawn, and when the first one was (milliseconds since the page was asked for).
  Module.stripesFrames = 0;
  Module.stripesFirstFrame = 0;
  Module.stripesFrameDrawn = function () {
    if (Module.stripesFrames++ === 0) Module.stripesFirstFrame = performance.now();
  };

  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.log(text); };
  Module.onRuntimeInitialized = function () { Module.setStatus && Module.setStatus(""); };
  Module.stripesStopped = function (why) { Module.setStatus && Module.setStatus(why); };
})();
