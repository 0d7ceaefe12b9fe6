import './kit/styles.css';
import { createRoot } from 'react-dom/client';
import { App } from './shell/App.jsx';

createRoot(document.getElementById('root')).render(<App />);
