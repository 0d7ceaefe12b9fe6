import './kit/styles.css';
import { createRoot } from 'react-dom/client';
import { ready, takeNotice } from './store/index.js';

// Every value is loaded before any screen module runs: some read the store as they load.
ready
  .then(() => import('./shell/App.jsx'))
  .then(({ App }) => {
    createRoot(document.getElementById('root')).render(<App />);
    const notice = takeNotice();
    // After the shell has drawn, so the message stands over the shop's screen, not a blank one.
    if (notice) window.setTimeout(() => window.alert(notice), 300);
  });
